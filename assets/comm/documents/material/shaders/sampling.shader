// Fragment parts that start SURFACE_COLOR, which FragmentOutput hands on.

// For parts that sample the diffuse texture themselves.
#SHADER_PART DiffuseTexture
in vec2 TEXTURE_COORDNATE;
uniform sampler2D TEXTURE_DIFFUSE;
internal vec4 SURFACE_COLOR;
#END_PART

#SHADER_PART SampleDiffuse USES DiffuseTexture
void SampleDiffuse() {
  SURFACE_COLOR = texture(TEXTURE_DIFFUSE, TEXTURE_COORDNATE);
}
#END_PART
