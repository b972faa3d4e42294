/*
 * Gives the abstract engine's virtual destructor its one out-of-line definition.
 */
#include "platform/MediaEngine.h"

namespace tonvik {

MediaEngine::~MediaEngine() = default;

} // namespace tonvik
