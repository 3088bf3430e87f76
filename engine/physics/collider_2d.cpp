/*
 * Registers the collider with Physics2D while it is enabled and numbers colliders in construction
 * order.
 */
#include "engine/physics/collider_2d.h"

#include "engine/physics/physics_2d.h"

namespace engine {

namespace {
uint64_t nextCreationIndex = 0;
}

Collider2D::Collider2D() : creationIndex_(nextCreationIndex++) {}

void Collider2D::onEnable() { Physics2D::add(*this); }

void Collider2D::onDisable() { Physics2D::remove(*this); }

// onDisable may already have removed it, so this can be a second removal.
void Collider2D::onDestroy() { Physics2D::remove(*this); }

}  // namespace engine
