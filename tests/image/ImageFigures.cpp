/*
 * Gives the image tests one shared set of figures, loaded on first use.
 */
#include "ImageFigures.h"

namespace imagetest {

const Figures& Figures::get() {
    static const Figures figures(VELK_IMAGE_FIGURES);
    return figures;
}

}  // namespace imagetest
