/*
 * Forwards routine calls to the world's scheduler, and has the base frame hooks take the behaviour
 * off that frame call when they run.
 */
#include "platform/core/Behaviour.h"

#include "platform/core/World.h"

RoutineId Behaviour::startRoutine(Routine routine) { return world().routines().start(*this, std::move(routine)); }

void Behaviour::stopRoutine(RoutineId id) { world().routines().stop(id); }

void Behaviour::stopAllRoutines() { world().routines().stopAllOf(*this); }

void Behaviour::update() { world().stopCalling(*this, World::FrameCall::update); }

void Behaviour::fixedUpdate() { world().stopCalling(*this, World::FrameCall::fixedUpdate); }
