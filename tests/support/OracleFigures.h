// The figures an oracle script (tests/oracle/) writes from its independent
// reading of a dictionary, one key=value per line, for tests to compare with.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// A missing file or key throws, so that the test that asks fails with the
// reason.
class OracleFigures {
  public:
    explicit OracleFigures(const std::string& path);
    const std::string& text(const std::string& key) const;
    int64_t number(const std::string& key) const;
    std::vector<std::string> list(const std::string& key) const;

  private:
    std::string path_;
    std::map<std::string, std::string> values_;
};
