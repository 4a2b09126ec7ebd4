#include "camera/detect/annotation_parsers.h"

#include <charconv>
#include <cmath>

#include <fmt/core.h>

#include "camera/detect/number_reader.h"
#include "framework/utility.h"

namespace kelsa {
namespace {

constexpr int kExtendedPoints = 134;

struct Layout {
  std::size_t leading;
  std::size_t per_face;
};

constexpr Layout kActionLayout{1, 227};
constexpr Layout kPointLayout{3, 596};

struct Line {
  void complain(std::string_view problem) const {
    log.WARNING(fmt::format("{}:{}: {}", path, number, problem));
  }

  // Up to the first word that is no number.
  [[nodiscard]] std::vector<double> numbers() const {
    std::vector<double> values;
    for (const std::string& word : words) {
      double value = 0;
      const char* last = word.data() + word.size();
      const auto [end, error] = std::from_chars(word.data() + (word[0] == '+' ? 1 : 0), last, value);
      if (error != std::errc() || end != last || !std::isfinite(value)) {
        complain(fmt::format("value {} is not a number; the rest of the line is dropped", values.size() + 1));
        break;
      }
      values.push_back(value);
    }
    return values;
  }

  Log& log;
  std::string_view path;
  int number;
  std::vector<std::string> words;
};

void forEachLine(const engine::Core& core, const std::string& path, const std::function<void(Line)>& visit) {
  const auto text = core.files.ReadFile(path);
  if (!text) {
    core.log.ERROR(path + ": cannot read the annotation file");
    return;
  }
  std::string_view rest = *text;
  // Editors on Windows start a UTF-8 file with a byte-order mark.
  if (rest.starts_with("\xEF\xBB\xBF")) rest.remove_prefix(3);
  // A line ends with LF, CRLF or a lone CR.
  for (int number = 1; !rest.empty(); ++number) {
    const std::string_view line = rest.substr(0, rest.find_first_of("\r\n"));
    visit({core.log, path, number, string::split(line, " \t\f\v")});
    rest.remove_prefix(line.size());
    rest.remove_prefix(rest.starts_with("\r\n") ? 2 : std::min<std::size_t>(1, rest.size()));
  }
}

// `read_face` takes the numbers of one face.
Faces readFaces(const Line& line, Layout layout, const std::function<faceinfo(NumberReader&)>& read_face) {
  const std::vector<double> numbers = line.numbers();
  NumberReader reader(numbers);
  Faces faces;
  if (reader.has(layout.leading)) reader.skip(layout.leading);
  while (reader.has(layout.per_face)) faces.push_back(read_face(reader));
  if (line.words.empty()) {
    line.complain("empty line; its frame has no faces");
  } else if (numbers.size() == line.words.size() &&
             numbers.size() != layout.leading + faces.size() * layout.per_face) {
    line.complain(
        fmt::format("{} numbers, but a line has {} and then {} for each face; the last {} are dropped",
                    numbers.size(), layout.leading, layout.per_face, reader.remaining()));
  }
  return faces;
}

faceinfo readKeyPoints(NumberReader& reader, IVec2 videosize) {
  faceinfo face(videosize);
  for (int i = 0; i < host::kFaceKeyPoints; ++i) {
    const PixelPoint point = reader.point();
    face.PushKeypoint(point.x, point.y);
  }
  return face;
}

// Returns the rectangle in pixels, as its edges left, top, right, bottom.
PixelRect readAnglesAndRect(NumberReader& reader, faceinfo& face) {
  const auto [pitch, roll, yaw] = reader.angles();
  face.PushRotation(pitch, roll, yaw);
  const PixelRect rect = reader.rect();
  face.PushRect(rect.left, rect.top, rect.right, rect.bottom);
  return rect;
}

faceinfo readActionFace(NumberReader& reader, IVec2 videosize, Actions& actions) {
  faceinfo face = readKeyPoints(reader, videosize);
  const PixelRect rect = readAnglesAndRect(reader, face);
  if (const auto code = defined::toTriggerType(reader.number()); code != defined::triggerType::Null) {
    actions.emplace_back(videosize, code, rect.center(), rect);
  }
  const PixelRect hand = reader.rect();
  const PixelPoint hand_center = reader.point();
  const auto hand_code = defined::toTriggerType(reader.number());
  if (hand.left != -1) actions.emplace_back(videosize, hand_code, hand_center, hand);
  return face;
}

faceinfo readPointFace(NumberReader& reader, IVec2 videosize) {
  faceinfo face = readKeyPoints(reader, videosize);
  for (int i = 0; i < kExtendedPoints; ++i) {
    const PixelPoint point = reader.point();
    face.PushExtended(point.x, point.y);
  }
  readAnglesAndRect(reader, face);
  for (int i = 0; i < host::kFaceKeyPoints; ++i) face.PushBlocking(reader.number());
  reader.skip(3);  // Gender, score and age.
  return face;
}

}  // namespace

void paserservice_action::PaserFile(const engine::Reply<Faces, Actions>& reply, IVec2 videosize,
                                    const std::string& fullpath) const {
  forEachLine(core, fullpath, [&](const Line& line) {
    Actions actions;
    Faces faces = readFaces(line, kActionLayout,
                            [&](NumberReader& reader) { return readActionFace(reader, videosize, actions); });
    reply(std::move(faces), std::move(actions));
  });
}

void paserservice_point::PaserFile(const engine::Reply<Faces>& reply, IVec2 videosize,
                                   const std::string& fullpath) const {
  forEachLine(core, fullpath, [&](const Line& line) {
    reply(readFaces(line, kPointLayout,
                    [&](NumberReader& reader) { return readPointFace(reader, videosize); }));
  });
}

void paserservice_body::PaserFile(const engine::Reply<std::vector<double>>& reply, IVec2 /*videosize*/,
                                  const std::string& fullpath) const {
  forEachLine(core, fullpath, [&](Line line) {
    if (!line.words.empty()) line.words.pop_back();
    reply(line.numbers());
  });
}

}  // namespace kelsa
