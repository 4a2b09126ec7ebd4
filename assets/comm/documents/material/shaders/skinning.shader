// Bends LOCAL_POSITION and LOCAL_NORMAL with the bones that a skin component sends.

#SHADER_PART NormalMatrix
// Carries normals as `m` carries positions, also under an uneven scale.
mat3 normalMatrix(mat3 m) {
  return mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1])) * sign(determinant(m));
}
#END_PART

#SHADER_PART Skinning USES NormalMatrix
// 72 bones fit the vertex uniforms of every device; a material's name may ask for as many as this device takes.
#ifdef PATH_NUMBER
#define BONE_CAPACITY clamp(PATH_NUMBER, 72, (gl_MaxVertexUniformVectors - 40) / 3)
#else
#define BONE_CAPACITY 72
#endif
in vec4 ATTRIBUTE_BONES;
in vec4 ATTRIBUTE_WEIGHTS;
// Three vectors a bone. Mode 1: the rows of its matrix. Mode 2: real part, dual part, scale. Mode 0: no skin.
uniform vec4 SKIN_BONES[3 * BONE_CAPACITY];
uniform float SKIN_MODE;
internal vec3 LOCAL_POSITION;
internal vec3 LOCAL_NORMAL;

mat4 boneVectors(int which) {
  ivec4 at = 3 * ivec4(ATTRIBUTE_BONES) + which;
  return mat4(SKIN_BONES[at.x], SKIN_BONES[at.y], SKIN_BONES[at.z], SKIN_BONES[at.w]);
}

void skinByMatrices() {
  if (SKIN_MODE != 1.0) return;
  vec4 weights = ATTRIBUTE_WEIGHTS;
  mat4x3 bone = transpose(mat3x4(boneVectors(0) * weights, boneVectors(1) * weights, boneVectors(2) * weights));
  LOCAL_POSITION = bone * vec4(LOCAL_POSITION, 1.0);
  LOCAL_NORMAL = normalMatrix(mat3(bone)) * LOCAL_NORMAL;
}

vec3 rotateBy(vec4 q, vec3 v) {
  return v + 2.0 * cross(q.xyz, cross(q.xyz, v) + q.w * v);
}

void skinByDualQuaternions() {
  if (SKIN_MODE != 2.0) return;
  mat4 reals = boneVectors(0);
  // q and -q are one rotation; blend those that lie on the same side.
  vec4 side = ATTRIBUTE_WEIGHTS.x > 0.0 ? reals[0] : reals[1];
  vec4 weights = ATTRIBUTE_WEIGHTS * (step(0.0, side * reals) * 2.0 - 1.0);
  weights /= length(reals * weights);
  vec4 real = reals * weights;
  vec4 dual = boneVectors(1) * weights;
  vec3 scale = (boneVectors(2) * ATTRIBUTE_WEIGHTS).xyz;
  vec3 shift = 2.0 * (real.w * dual.xyz - dual.w * real.xyz + cross(real.xyz, dual.xyz));
  LOCAL_POSITION = rotateBy(real, LOCAL_POSITION * scale) + shift;
  LOCAL_NORMAL = rotateBy(real, LOCAL_NORMAL / scale);
}

// For a material that must follow whichever kind of skin its mesh has.
void skinEitherWay() {
  skinByMatrices();
  skinByDualQuaternions();
}
#END_PART
