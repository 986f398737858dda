#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/Application.h"
#include "engine/Input.h"
#include "engine/SceneObject.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui::test {

// A world with one root canvas on a 1080 x 1920 screen: canvas units are screen pixels.
class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::Reset();
        Input::Reset();
        Application::Reset();
        world = std::make_unique<World>();
        canvasObject = world->CreateObject("Canvas");
        canvas = canvasObject->AddComponent<Canvas>();
    }
    void TearDown() override {
        world.reset();
        Screen::Reset();
        Input::Reset();
    }

    // An object placed by its top-left corner inside its parent.
    SceneObject* Box(const std::string& name, SceneObject* parent, Rect r) {
        SceneObject* o = world->CreateObject(name, parent ? parent : canvasObject);
        RectTransform* t = o->Transform();
        t->anchorMin = t->anchorMax = {0, 0};
        t->pivot = {0, 0};
        t->anchoredPosition = {r.x, r.y};
        t->sizeDelta = {r.width, r.height};
        return o;
    }
    // The same with an image that catches taps.
    SceneObject* Panel(const std::string& name, SceneObject* parent, Rect r) {
        SceneObject* o = Box(name, parent, r);
        o->AddComponent<Image>();
        return o;
    }

    EventSystem& Events() { return *EventSystem::Current(); }

    std::unique_ptr<World> world;
    SceneObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
};

}  // namespace engine::ui::test
