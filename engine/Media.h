// The engine's media stand-ins in one include: audio, skeletal animation, particles, draw,
// clipping and render-texture nodes, the parallax node, effect actions and shaders.
#pragma once

#include "engine/Armature.h"
#include "engine/AudioEngine.h"
#include "engine/ClippingNode.h"
#include "engine/DrawNode.h"
#include "engine/EffectActions.h"
#include "engine/GLState.h"
#include "engine/ParallaxNode.h"
#include "engine/ParticleSystem.h"
#include "engine/RenderTexture.h"
#include "engine/ShaderProgram.h"
