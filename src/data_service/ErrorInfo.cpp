/*
 * Turns the stored exception into text through ThreadHelper, anew on each call.
 */
#include "data_service/ErrorInfo.h"

#include "data_service/internal/ThreadHelper.h"

std::string ErrorInfo::Message() const { return DataServiceInternal::ThreadHelper::Describe(Exception); }
