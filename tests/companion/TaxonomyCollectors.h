// Callbacks of the taxonomy calls that keep what they are given: a host
// pointer to a std::vector<Path> for the hypernym paths, to a
// std::vector<int> for the synsets.
#pragma once

#include <vector>

using Path = std::vector<int>;

inline int keepPath(void* host, const int* path, int length) {
    static_cast<std::vector<Path>*>(host)->emplace_back(path, path + length);
    return 0;
}

inline int keepSynset(void* host, int synset) {
    static_cast<std::vector<int>*>(host)->push_back(synset);
    return 0;
}
