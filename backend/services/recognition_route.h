#pragma once

#include <string>

#include "backend/http/router.h"
#include "backend/services/recogniser.h"

namespace kestu::backend {

struct RecognitionKeys {
    std::string Access;
    std::string Secret;
};

/// Answers a signed and dated frame with the target it shows. README.md has the wire form.
void AddRecognitionRoute(Router& router, const Recogniser& recogniser, const Store& store, const FileStore& files,
                         const RecognitionKeys& keys);

}  // namespace kestu::backend
