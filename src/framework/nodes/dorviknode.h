#pragma once

// The node package. The mesh, model, blend-shape and particle nodes join this namespace from src/models.

#include "framework/nodes/camera_node.h"
#include "framework/nodes/circle_node.h"
#include "framework/nodes/light_node.h"
#include "framework/nodes/point_node.h"
#include "framework/nodes/post_effect.h"
#include "framework/nodes/quad_node.h"
#include "framework/nodes/render_node.h"
#include "framework/nodes/sdf_text_node.h"
#include "framework/nodes/spine_node.h"
#include "framework/nodes/text_node.h"
#include "framework/nodes/trans_node.h"
#include "framework/nodes/virtual_node.h"
