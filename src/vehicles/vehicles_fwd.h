#pragma once

#include <memory>

#include "platform/base/list.h"

// What the other folders' headers only point at of the vehicles.
namespace vantorra {
class Targetable;
class VehicelTargetibles;
class VehShip;

// One vehicle's lock on one target. May be empty, and so may its target: test with HasTarget.
using TargetRecord = std::shared_ptr<VehicelTargetibles>;
using TargetList = List<TargetRecord>;

}  // namespace vantorra
