// What the Error event of a data service carries: the failed action and its error.
#pragma once

#include <exception>
#include <memory>
#include <string>

#include "data_service/DataAction.h"

class ErrorInfo {
 public:
  std::shared_ptr<::DataAction> DataAction;
  std::exception_ptr Exception;

  // The error's own description.
  std::string Message() const;
};
