/*
 * Passes the batch itself, by reference, to its service and moves the callback along.
 */
#include "data_service/DataBatch.h"

#include "data_service/IDataService.h"

void DataBatch::Execute(std::function<void()> onSuccess) { dataService->ExecuteDataBatch(*this, std::move(onSuccess)); }
