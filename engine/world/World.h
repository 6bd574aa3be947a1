#pragma once
// The 2.5D world: cameras, shapes and procedural props (tower blocks) drawn by perspective
// projection in painter's order, particles, and the named animation states models play.
// Everything is drawn in code: no asset files.
#include "engine/world/AnimationController.h"
#include "engine/world/BoxShape.h"
#include "engine/world/BuildingModel.h"
#include "engine/world/Camera.h"
#include "engine/world/DiscShape.h"
#include "engine/world/GroundPlane.h"
#include "engine/world/ParticleEmitter.h"
#include "engine/world/PolygonShape.h"
#include "engine/world/RoadStrip.h"
#include "engine/world/SkyGradient.h"
#include "engine/world/SphereShape.h"
#include "engine/world/SpriteShape.h"
#include "engine/world/StreetProp.h"
#include "engine/world/WorldPass.h"
