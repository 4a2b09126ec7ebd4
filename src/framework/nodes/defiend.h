#pragma once

/// Shared render constants.
namespace kelsa::defiend {

/// The longest frame sequence that may keep all its textures loaded.
inline constexpr int sequence_animation_keep_max_count = 5;

/// The render queue's offscreen cameras, and the place of layer 0 among them, counted from 1.
inline constexpr int queue_camera_count = 34;
inline constexpr int camera_zero = 4;

/// Filter camera i, counted from 1, has this sequence plus i.
inline constexpr int tavro_camera_min_sequence = -2000;

inline constexpr char blit_material_path[] = "comm:documents/material/imageblit.material";
inline constexpr char model_simple_material_path[] = "comm:documents/material/nl_simple.material";
inline constexpr char model_pbr_material_path[] = "comm:documents/material/pbr.material";
inline constexpr char model_reflection_path[] = "comm:documents/material/nl_reflection.material";

// printf templates: the bone count, then "_t" for a transparent material or nothing.
inline constexpr char model_dual_material_path[] = "comm:documents/material/nl_skeleton%dbdual%s.material";
inline constexpr char model_matrix_material_path[] =
    "comm:documents/material/nl_skeleton%dbmatrix%s.material";
inline constexpr char model_pbr_dual_material_path[] =
    "comm:documents/material/pbr_skeleton%dbdual%s.material";
inline constexpr char model_pbr_matrix_material_path[] =
    "comm:documents/material/pbr_skeleton%dbmatrix%s.material";

// Image compression.
inline constexpr char compress_root_key[] = "compress_root";
inline constexpr char ext_key[] = "compress_ext";
inline constexpr char split_key[] = "compress_split";
inline constexpr char rgb_fix_key[] = "compress_rgb_fix";
inline constexpr char alpha_fix_key[] = "compress_alpha_fix";
inline constexpr char rgb_fix[] = "_rgb";
inline constexpr char alpha_fix[] = "_alpha";
inline constexpr char ktx_dir[] = "/android/";
inline constexpr char ktx_ext[] = ".ktx";
inline constexpr char pvrtc_dir[] = "/ios/";
inline constexpr char pvrtc_ext[] = ".pvr";
inline constexpr char jpg_dir[] = "/windows/";
inline constexpr char jpg_ext[] = ".jpg";
inline constexpr char png_dir[] = "/lowresolution/";
inline constexpr char png_ext[] = ".png";
inline constexpr char image_size_key[] = "original_image_size";

inline constexpr char skybox_left[] = "comm:documents/skybox/left.jpg";
inline constexpr char skybox_right[] = "comm:documents/skybox/right.jpg";
inline constexpr char skybox_top[] = "comm:documents/skybox/top.jpg";
inline constexpr char skybox_bottom[] = "comm:documents/skybox/bottom.jpg";
inline constexpr char skybox_front[] = "comm:documents/skybox/front.jpg";
inline constexpr char skybox_back[] = "comm:documents/skybox/back.jpg";

}  // namespace kelsa::defiend
