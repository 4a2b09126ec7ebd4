#include "desktop/tasks/label.h"

#include <algorithm>

#include <pango/pangocairo.h>

#include "desktop/tasks/canvas.h"

// Fontconfig keeps its patterns behind offsets, which the leak sanitizer cannot follow.
extern "C" const char* __lsan_default_suppressions() {  // NOLINT(bugprone-reserved-identifier)
  return "leak:libfontconfig";
}

namespace kelsa::desktop {
namespace {

constexpr char kDefaultFont[] = "Noto Sans, Noto Sans Arabic Bold";

using Font = Owned<PangoFontDescription, pango_font_description_free>;
using Layout = Owned<PangoLayout, g_object_unref>;

Font chooseFont(PangoFontMap* fonts, const Label& label) {
  Font font(pango_font_description_from_string(label.font.c_str()));
  const char* family = pango_font_description_get_family(font.get());
  if (!family || !pango_font_map_get_family(fonts, family)) {
    font.reset(pango_font_description_from_string(kDefaultFont));
  }
  pango_font_description_set_absolute_size(font.get(), label.size * PANGO_SCALE);
  return font;
}

// The picture is scaled and laid over other colours, so it takes neither hinting nor subpixel smoothing.
Layout newLayout(PangoFontMap* fonts) {
  const Owned<PangoContext, g_object_unref> context(pango_font_map_create_context(fonts));
  const Owned<cairo_font_options_t, cairo_font_options_destroy> options(cairo_font_options_create());
  cairo_font_options_set_antialias(options.get(), CAIRO_ANTIALIAS_GRAY);
  cairo_font_options_set_hint_style(options.get(), CAIRO_HINT_STYLE_NONE);
  pango_cairo_context_set_font_options(context.get(), options.get());
  return Layout(pango_layout_new(context.get()));
}

void align(PangoLayout* layout, Alignment alignment) {
  if (alignment == Alignment::Center) return pango_layout_set_alignment(layout, PANGO_ALIGN_CENTER);
  // Pango swaps the sides for text that runs from right to left.
  const bool swapped = pango_layout_get_direction(layout, 0) == PANGO_DIRECTION_RTL;
  const bool left = (alignment == Alignment::Left) != swapped;
  pango_layout_set_alignment(layout, left ? PANGO_ALIGN_LEFT : PANGO_ALIGN_RIGHT);
}

// Pango also breaks at the Unicode line and paragraph separators.
std::string onOneLine(std::string text) {
  for (const std::string_view line_break : {"\n", "\r", "\u0085", "\u2028", "\u2029"}) {
    for (auto at = text.find(line_break); at != text.npos; at = text.find(line_break, at)) {
      text.replace(at, line_break.size(), 1, ' ');
    }
  }
  return text;
}

Layout layOut(const Label& label) {
  PangoFontMap* fonts = pango_cairo_font_map_get_default();
  Layout layout = newLayout(fonts);
  pango_layout_set_font_description(layout.get(), chooseFont(fonts, label).get());
  pango_layout_set_width(layout.get(), label.width * PANGO_SCALE);
  pango_layout_set_wrap(layout.get(), PANGO_WRAP_WORD_CHAR);
  pango_layout_set_ellipsize(layout.get(), label.single_line ? PANGO_ELLIPSIZE_END : PANGO_ELLIPSIZE_NONE);
  const Owned<gchar, g_free> text(g_utf8_make_valid(label.text.c_str(), -1));
  pango_layout_set_text(layout.get(), label.single_line ? onOneLine(text.get()).c_str() : text.get(), -1);
  align(layout.get(), label.alignment);
  return layout;
}

// Pango widens a cut line's ellipsis to the whole width, so its alignment moves nothing. The ink's room is
// shared out as the alignment asks instead; a line that is not cut is left where Pango put it.
int cutLineShift(PangoLayout* layout, const Label& label) {
  if (!pango_layout_is_ellipsized(layout)) return 0;
  PangoRectangle ink;
  pango_layout_get_pixel_extents(layout, &ink, nullptr);
  const int room_left = ink.x;
  const int room_right = label.width - (ink.x + ink.width);
  if (label.alignment == Alignment::Center) return (room_right - room_left) / 2;
  return label.alignment == Alignment::Right ? room_right - room_left : 0;
}

}  // namespace

engine::TextureStream renderLabel(const Label& label) {
  const Layout layout = layOut(label);
  int height = 0;
  pango_layout_get_pixel_size(layout.get(), nullptr, &height);
  const Canvas canvas({label.width, height});
  cairo_translate(canvas.pen(), cutLineShift(layout.get(), label), 0);
  cairo_set_source_rgba(canvas.pen(), label.color.r, label.color.g, label.color.b, label.color.a);
  pango_cairo_show_layout(canvas.pen(), layout.get());
  return canvas.read();
}

}  // namespace kelsa::desktop
