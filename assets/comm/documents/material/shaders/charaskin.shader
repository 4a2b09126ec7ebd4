// Toon skin, eyes and make-up: a ramp and a rim.
#INCLUDE "toon.shader"

#SHADER_PART CharaSkinVertexDir USES ToonVertex
void CharaSkinVertexDir() {
  ToonVertex();
}
#END_PART

#SHADER_PART CharaSkinFragment USES ToonShading
void CharaSkinFragment() {
  finishToon(shadeToon().color);
}
#END_PART
