// Toon hair and cloth: a ramp, a rim, and a crisp highlight in the colour of TEXTURE_SPECSAMPLER.
#INCLUDE "toon.shader"

#SHADER_PART CharaHairVertexDir USES ToonVertex
void CharaHairVertexDir() {
  ToonVertex();
}
#END_PART

#SHADER_PART CharaHairSimpleFragment USES ToonShading
uniform sampler2D TEXTURE_SPECSAMPLER;
uniform float Specular_Power;
void CharaHairSimpleFragment() {
  Toon toon = shadeToon();
  float gleam = pow(max(dot(toon.normal, normalize(toon.light + toon.eye)), 1e-4), Specular_Power);
  toon.color.rgb += texture(TEXTURE_SPECSAMPLER, TEXTURE_COORDNATE).rgb * smoothstep(0.38, 0.44, gleam) * toon.lit;
  finishToon(toon.color);
}
#END_PART
