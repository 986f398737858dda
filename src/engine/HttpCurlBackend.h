#pragma once

#include "engine/HttpBackend.h"

namespace engine {

// HTTP and HTTPS through libcurl: no redirects followed, no other protocols, the time-out
// covering the whole transfer, the body limit enforced while receiving.
class HttpCurlBackend final : public HttpBackend {
public:
    HttpCurlBackend();
    HttpResponse Post(const HttpRequest& request, const std::atomic<bool>& cancel) override;
};

}  // namespace engine
