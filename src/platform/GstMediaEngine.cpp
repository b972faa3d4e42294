#include "platform/GstMediaEngine.h"

namespace tonvik {

std::unique_ptr<MediaEngine> GstEngineFactory::create() { return nullptr; }

} // namespace tonvik
