#pragma once
// The OpenAL Soft backend. OpenAL itself stays inside openal_backend.cpp.
#include <memory>
#include <string>

#include "engine/audio/internal/audio_backend.h"

namespace engine {

// Opens the default device; nothing, with the reason in `why`, when none
// opens (OpenAL Soft does not fall back to silence by itself).
std::unique_ptr<AudioBackend> openOpenAlBackend(std::string& why);

}  // namespace engine
