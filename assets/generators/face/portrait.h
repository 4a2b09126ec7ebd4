#pragma once

#include <cairo.h>

#include "head.h"

namespace kelsa::sitter {

/// Paints the room and the sitter over the whole of a picture of that size.
void paintPortrait(cairo_t* cairo, glm::dvec2 size, const Head& head);

}  // namespace kelsa::sitter
