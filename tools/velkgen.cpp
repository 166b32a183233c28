// velkgen: turns WordNet's database files into the library's data module.
#include "VelkGen.h"

int main(int argc, char** argv) {
    return velkgen::runGenerator(std::vector<std::string>(argv + 1, argv + argc));
}
