/*
 * Wraps each message in an action that owns its text, then lets ThreadHelper run it on the main
 * thread.
 */
#include "data_service/internal/ThreadLog.h"

#include "data_service/internal/ThreadHelper.h"
#include "engine/core/Log.h"

namespace DataServiceInternal {

void ThreadLog::Log(std::string msg) {
  ThreadHelper::RunOnMainThread([msg = std::move(msg)] { engine::Log::Info(msg); });
}

void ThreadLog::LogError(std::string msg) {
  ThreadHelper::RunOnMainThread([msg = std::move(msg)] { engine::Log::Error(msg); });
}

}  // namespace DataServiceInternal
