// Parts for materials that work on a whole picture. Its top is at v = 1 and its alpha is not premultiplied.
#INCLUDE "basics.shader"

// The whole vertex stage of a pass that covers its target.
#SHADER_PART FullView USES { Base2DCoordinate, ScreenPosition, VertexOutput }
void FullView() {
  Base2DCoordinate();
  ScreenPosition();
  VertexOutput();
}
#END_PART

// Anti-aliasing's view of the picture: a gamma of 2.0 instead of the display's 2.2, whose square is linear light.
// The parabola that meets c^1.1 at 0 and 1 is near enough, and has an exact inverse.
#SHADER_PART GammaTwo
vec3 gammaTwo(vec3 display) {
  return display * (7.0 + display) / 8.0;
}

vec3 fromGammaTwo(vec3 two) {
  return 0.5 * (sqrt(49.0 + 32.0 * two) - 7.0);
}
#END_PART

// Where anti-aliasing sees an edge between two pixels.
#SHADER_PART Edge USES GammaTwo
float edgeBetween(vec4 one, vec4 other) {
  const float THRESHOLD = 0.1;
  vec3 change = abs(gammaTwo(one.rgb) - gammaTwo(other.rgb));
  return step(THRESHOLD, max(max(change.r, change.g), change.b));
}
#END_PART

// The diffuse texture's pixel at an offset from this one, for passes whose target has the texture's size. Texel by
// texel: a software renderer pays for interpolation even where it changes nothing.
#SHADER_PART Texels USES DiffuseTexture
vec4 texelAt(ivec2 offset) {
  ivec2 size = textureSize(TEXTURE_DIFFUSE, 0);
  ivec2 at = ivec2(TEXTURE_COORDNATE * vec2(size)) + offset;
  return texelFetch(TEXTURE_DIFFUSE, clamp(at, ivec2(0), size - 1), 0);
}
#END_PART

#SHADER_PART Luma
float luma(vec3 color) {
  return dot(color, vec3(0.299, 0.587, 0.114));
}
#END_PART

// For a mean of samples, with weights that add up to 1. Each colour counts by its alpha, so that the black of
// transparent pixels does not darken what is smeared over them. Where all are transparent, they count alike.
#SHADER_PART Mean USES DiffuseTexture
const float LEAST_COVER = 1.0 / 4096.0;

vec4 meanSample(vec2 at) {
  vec4 color = texture(TEXTURE_DIFFUSE, at);
  return vec4(color.rgb, 1.0) * (color.a + LEAST_COVER);
}

vec4 meanColor(vec4 sum) {
  return vec4(sum.rgb / sum.a, sum.a - LEAST_COVER);
}
#END_PART

// From 0 to 1, and far apart for neighbouring pixels. Offsets sparse samples so that they leave no ghosts.
#SHADER_PART Jitter
float jitter() {
  return fract(dot(gl_FragCoord.xy, vec2(0.7548777, 0.5698403)));
}
#END_PART

// Which way the neighbour i of a 3 x 3 square lies: row by row from the top left, the pixel itself being 4.
#SHADER_PART Square
vec2 squareStep(int i) {
  return vec2(i % 3 - 1, 1 - i / 3);
}

// The weights 1 2 1, 2 4 2, 1 2 1, over their sum.
float squareWeight(int i) {
  vec2 weight = 0.5 - 0.25 * abs(squareStep(i));
  return weight.x * weight.y;
}
#END_PART

#SHADER_PART SquareCoordinates USES { Base2DCoordinate, Square }
uniform vec2 PIXEL_OFFSETS;
out vec2 SQUARE_COORDINATE[9];
void SquareCoordinates() {
  for (int i = 0; i < 9; ++i) SQUARE_COORDINATE[i] = ATTRIBUTE_COORDNATE0 + squareStep(i) * PIXEL_OFFSETS;
}
#END_PART

// Fills a grid with copies of the picture, each cropped about its centre so that it keeps its proportions.
#SHADER_PART Tiles USES DiffuseTexture
vec4 tiled(vec2 grid) {
  vec2 shown = min(grid.x, grid.y) / grid;
  return texture(TEXTURE_DIFFUSE, 0.5 + (fract(TEXTURE_COORDNATE * grid) - 0.5) * shown);
}
#END_PART

// For effects that must be round on a picture that is not square: its sides, the shorter one being 1.
#SHADER_PART Proportions USES DiffuseTexture
vec2 proportions() {
  vec2 size = vec2(textureSize(TEXTURE_DIFFUSE, 0));
  return size / min(size.x, size.y);
}
#END_PART
