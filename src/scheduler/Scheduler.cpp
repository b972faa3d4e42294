#include "scheduler/Scheduler.h"

#include "app/Core.h"

namespace tonvik {

void Scheduler::Tick() {}
void Scheduler::MakeDayStr() {}
void Scheduler::LoadAutoList() {}
void Scheduler::SaveAutoList() {}

} // namespace tonvik
