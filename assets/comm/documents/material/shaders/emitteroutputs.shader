// The last vertex part of a particle, and the fragment parts that go with it.

#SHADER_PART EmitterOutput USES { Particle, VertexOutput }
out vec4 VERTEX_COLOR;
void EmitterOutput() {
  VERTEX_COLOR = vec4(PARTICLE_COLOR, clamp(COLOR_ALPHA, 0.0, 1.0));
  VertexOutput();
}
#END_PART

#SHADER_PART EmitterTint
in vec4 VERTEX_COLOR;
internal vec4 SURFACE_COLOR;
void EmitterTint() {
  SURFACE_COLOR *= VERTEX_COLOR;
}
#END_PART

// Cuts the particle out with the alpha of the texture in slot 1.
#SHADER_PART EmitterMask USES DiffuseTexture
uniform sampler2D TEXTURE_BUMP;
void EmitterMask() {
  SURFACE_COLOR.a *= texture(TEXTURE_BUMP, TEXTURE_COORDNATE).a;
}
#END_PART
