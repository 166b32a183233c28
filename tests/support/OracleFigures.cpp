// Reading an oracle's key=value figures.
#include "OracleFigures.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

OracleFigures::OracleFigures(const std::string& path) : path_(path) {
    // A file that can't be opened yields no lines, so the failure shows at the first text() call.
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        size_t equals = line.find('=');
        // Splits at the first '=', so "a=b=c" stores "b=c" under "a"; a repeated key keeps its
        // last value.
        if (equals != std::string::npos) values_[line.substr(0, equals)] = line.substr(equals + 1);
    }
}

const std::string& OracleFigures::text(const std::string& key) const {
    auto found = values_.find(key);
    if (found == values_.end()) {
        throw std::runtime_error("no figure '" + key + "' in '" + path_ +
                                 "' (the oracle's output; run it first)");
    }
    return found->second;
}

int64_t OracleFigures::number(const std::string& key) const {
    return std::stoll(text(key));
}

std::vector<std::string> OracleFigures::list(const std::string& key) const {
    std::vector<std::string> items;
    // An empty value gives an empty list, while "a,,b" gives three items, the middle one empty.
    std::istringstream in(text(key));
    std::string item;
    while (std::getline(in, item, ',')) items.push_back(item);
    return items;
}
