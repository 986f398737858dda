#pragma once

#include <string>
#include <vector>

#include "engine/Gallery.h"

// A picture chooser for tests: records what was asked and answers when the test says so.
// Installs itself while it exists.
class FakeGallery : public engine::GalleryBackend {
public:
    struct Request {
        std::string title;
        std::string mimeFilter;
    };

    FakeGallery();
    ~FakeGallery() override;

    bool IsAvailable() override { return available; }
    bool Open(const std::string& title, const std::string& mimeFilter, Answer answer) override;
    void Close() override;

    // Answers the open chooser (an empty path is a cancel); false when none is open.
    bool Choose(const std::string& path);
    bool IsOpen() const { return static_cast<bool>(pending_); }

    bool available = true;
    std::vector<Request> requests;
    int closes = 0;

private:
    Answer pending_;
    engine::GalleryBackend* previous_ = nullptr;
};
