#pragma once

#include <functional>
#include <string>

namespace engine {

// Opens the device's picture chooser for Gallery. A backend answers from any thread; Gallery
// hands the answer to game code on the main thread.
class GalleryBackend {
public:
    using Answer = std::function<void(std::string path)>;

    // A backend ends its own open chooser before it goes; this uninstalls it.
    virtual ~GalleryBackend();

    // Whether a chooser can be opened at all.
    virtual bool IsAvailable() = 0;
    // Opens a chooser for one file. `answer` is called once, from any thread, with the chosen
    // file's path or an empty text for a cancel, unless Close came first. False, and no answer,
    // when no chooser could be started.
    virtual bool Open(const std::string& title, const std::string& mimeFilter, Answer answer) = 0;
    // Ends an open chooser; once it returns, its answer can no longer come.
    virtual void Close() = 0;
};

// The phone's photo picker: one image at a time. The answer (a path, or an empty text when the
// player cancelled) reaches the callback exactly once, on the main thread at the start of a
// frame, unless the pick is closed first. Main thread only.
class Gallery {
public:
    using Callback = std::function<void(const std::string& path)>;

    enum class PickResult {
        Opened,       // the answer will come
        AlreadyOpen,  // a pick is under way; this request is ignored
        Unavailable,  // no chooser exists or none could be started; no answer will come
    };

    static PickResult PickImage(const std::string& title, const std::string& mimeFilter,
                                Callback callback);
    static bool IsOpen();
    // Whether a chooser exists, so that a screen can offer another way when none does.
    static bool IsAvailable();
    // Ends a pick under way; its callback is never called. For an owner going away and for quit.
    static void Close();

    // Called by World::Step at the start of each frame: hands over an answer that has come.
    static void DeliverAnswer();

    // Installs a backend (nullptr: none, so nothing is available) and returns the previous one.
    // A pick under way is closed first. A backend being destroyed uninstalls itself.
    static GalleryBackend* SetBackend(GalleryBackend* backend);
};

}  // namespace engine
