/*
 * Turns one JSON record into one alternative of Description::Affector. The code under "Affect"
 * selects a reader, and a code that has no case goes to readValue, which keeps the number itself
 * as the Quantity. The readers start from a fresh affector and overwrite a number only where the
 * record has its key. Ranges pass through readMinAndMax, which gives both bounds or none.
 */
#include "models/particles/affector_records.h"

namespace kelsa::dorviknode::particlenode {
namespace {

using namespace engine;

enum Code { kAnimation = 21, kSphere = 22, kCone = 23, kBox = 24, kHemisphere = 26, kMesh = 27 };

// The argument is both the fallback and the result: without the key it is assigned its own value
// again.
void read(const JsonField& record, const std::string& key, float& value) {
  value = record.find(key, &JsonField::number).value_or(value);
}

Vec3 centerOf(const JsonField& record) {
  const auto center = record.find("Center");
  return center ? Vec3(center->firstNumbers(3)) : Vec3(0.0F);
}

// Serves cones, boxes and meshes, each with its own From type. Without the key it gives the value
// 0.
template <class From>
From emitterFrom(const JsonField& record) {
  return From{record.find("EmitterFrom", &JsonField::whole).value_or(0)};
}

std::optional<Range<Vec4>> readMinAndMax(const JsonField& record, std::string_view letters) {
  if (!record.find("Min") || !record.find("Max")) return std::nullopt;
  return Range<Vec4>{record["Min"].components(letters), record["Max"].components(letters)};
}

// The single letter "n" fills x of each bound, so x is all that is copied.
std::optional<Range<float>> readScalarRange(const JsonField& record, const std::string& key) {
  const auto range = record.find(key);
  const auto bounds = range ? readMinAndMax(*range, "n") : std::nullopt;
  return bounds ? std::optional(Range<float>{bounds->min.x, bounds->max.x}) : std::nullopt;
}

AnimationAffector readAnimation(const JsonField& record) {
  AnimationAffector sheet;
  if (const auto tiles = record.find("Tiles")) sheet.tiles = tiles->firstNumbers(2);
  read(record, "Cycles", sheet.cycles);
  // Any number but 0 selects the single-row mode. "Row" is looked at in that mode alone.
  sheet.single_row = record.find("AnimationMode", &JsonField::number).value_or(0) != 0;
  if (sheet.single_row) sheet.row = readScalarRange(record, "Row").value_or(sheet.row);
  // There is no value_or here: a flag without a complete range leaves constant_frame empty.
  if (record.flag("IsConstantFrame")) sheet.constant_frame = readScalarRange(record, "ConstantFrame");
  sheet.start_frame = readScalarRange(record, "StartFrame").value_or(sheet.start_frame);
  return sheet;
}

ShapeAffector readSphere(const JsonField& record, bool upper_half) {
  SphereAffector sphere{
      .center = centerOf(record), .from_shell = record.flag("EmitterFromShell"), .upper_half = upper_half};
  read(record, "Radius", sphere.radius);
  return sphere;
}

ShapeAffector readCone(const JsonField& record) {
  ConeAffector cone{.center = centerOf(record), .from = emitterFrom<ConeAffector::From>(record)};
  read(record, "Radius", cone.radius);
  read(record, "Length", cone.length);
  read(record, "Angle", cone.angle);
  return cone;
}

ShapeAffector readBox(const JsonField& record) {
  BoxAffector box{.center = centerOf(record), .from = emitterFrom<BoxAffector::From>(record)};
  read(record, "Width", box.size.x);
  read(record, "Height", box.size.y);
  read(record, "Depth", box.size.z);
  return box;
}

std::optional<Range<Vec4>> readBounds(const JsonField& record, int data_type) {
  constexpr std::string_view kLetters[] = {"n", "xy", "xyz", "xyzw"};
  // Must come before kLetters is indexed. It also catches the -1 that readValue passes when
  // "DataType" is absent.
  if (data_type < 0 || data_type >= std::ssize(kLetters)) return std::nullopt;
  if (!record.flag("Constant")) return readMinAndMax(record, kLetters[data_type]);
  if (!record.find("Value")) return std::nullopt;
  // Type n has n + 1 components: type 2 selects "xyz" above and three numbers here.
  const Vec4 value = record["Value"].firstNumbers(data_type + 1);
  // A constant becomes a range of no width, so 5 is stored as 5 to 5.
  return Range<Vec4>{value, value};
}

ValueAffector readValue(const JsonField& record, int code) {
  const int data_type = record.find("DataType", &JsonField::whole).value_or(-1);
  return {Quantity{code}, data_type, readBounds(record, data_type)};
}

}  // namespace

Description::Affector readAffector(const JsonField& record) {
  switch (const int code = record["Affect"].whole()) {
    case kAnimation:
      return readAnimation(record);
    case kSphere:
    case kHemisphere:
      return readSphere(record, code == kHemisphere);
    case kCone:
      return readCone(record);
    case kBox:
      return readBox(record);
    case kMesh:
      return Description::Mesh{record["Mesh"].path(), emitterFrom<MeshAffector::From>(record)};
    default:
      return readValue(record, code);
  }
}

}  // namespace kelsa::dorviknode::particlenode
