/*
 * Reads everything through owner_, which is still null while a component is being constructed, so
 * none of these accessors can be used there.
 */
#include "platform/core/Component.h"

#include "platform/core/World.h"

Transform& Component::transform() const { return owner_->transform(); }
World& Component::world() const { return owner_->world(); }
const std::string& Component::name() const { return owner_->name(); }
const std::string& Component::tag() const { return owner_->tag(); }

void Component::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  owner_->world().refreshLiveness(*this);
}
