// The figures an independent reading of the dictionary wrote for the image
// tests to compare with the linked image.
#ifndef VELK_IMAGE_FIGURES_H
#define VELK_IMAGE_FIGURES_H

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace imagetest {

// Figures from the independent reading, one key=value per line, loaded from
// the file that the build names in VELK_IMAGE_FIGURES. A missing file or key throws, so
// the test that asks fails with the reason.
class Figures {
  public:
    static const Figures& get();
    const std::string& text(const std::string& key) const;
    int64_t number(const std::string& key) const;
    std::vector<std::string> list(const std::string& key) const;

  private:
    explicit Figures(const std::string& path);
    std::string path_;
    std::map<std::string, std::string> values_;
};

}  // namespace imagetest

#endif  // VELK_IMAGE_FIGURES_H
