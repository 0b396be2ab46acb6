#pragma once

#include "startup/RunError.h"

// A failure to reach or read a rate source.
class SourceError : public RunError {
public:
    using RunError::RunError;
};
