/*
 * Defines the shared handle through which the endless generator is reached.
 */
#include "flow/GeneratorSwitch.h"

Handle<GeneratorSwitch> GeneratorSwitch::endless;
