// The figures an independent reading of the dictionary wrote for the image
// tests to compare with the linked image.
#ifndef VELK_IMAGE_FIGURES_H
#define VELK_IMAGE_FIGURES_H

#include "OracleFigures.h"

namespace imagetest {

// Loaded once from the file that the build names in VELK_IMAGE_FIGURES.
class Figures : public OracleFigures {
  public:
    using OracleFigures::OracleFigures;
    static const Figures& get();
};

}  // namespace imagetest

#endif  // VELK_IMAGE_FIGURES_H
