/*
 * Installs itself as the process-wide picture chooser and holds one pending answer until the test
 * delivers or drops it.
 */
#include "support/FakeGallery.h"

FakeGallery::FakeGallery() { previous_ = engine::Gallery::SetBackend(this); }

FakeGallery::~FakeGallery() {
    pending_ = nullptr;
    engine::Gallery::SetBackend(previous_);
}

bool FakeGallery::Open(const std::string& title, const std::string& mimeFilter, Answer answer) {
    requests.push_back({title, mimeFilter});
    pending_ = std::move(answer);
    return true;
}

void FakeGallery::Close() {
    ++closes;
    pending_ = nullptr;
}

bool FakeGallery::Choose(const std::string& path) {
    if (!pending_) return false;
    // Emptied before the call, so a callback that opens the chooser again keeps its new answer.
    Answer answer = std::move(pending_);
    pending_ = nullptr;
    answer(path);
    return true;
}
