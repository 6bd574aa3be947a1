#pragma once
// The service registry: the configuration document "Keys", read by path, and the long-lived
// objects that hold the platform services. The document is checked when the content loads and
// handed over with UseKeys; a reader that comes first loads the shipped one itself. The tree
// goes to the log on the first read after either.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Scene.h"

namespace klonky {

class GameServices;

class PluginInterface {
  public:
    static void UseKeys(nlohmann::json document);
    // Loads and checks the document under `contentDir`; a broken one is logged and every path
    // then answers empty.
    static void LoadKeys(const std::filesystem::path& contentDir);

    // Paths are member names separated by "/". A missing member or a value of another kind is
    // logged as an error naming the path, and the answer is empty.
    static std::string GetKey(std::string_view path);
    static std::optional<nlohmann::json> GetArray(std::string_view path);
    static std::string GetPackageName() { return GetKey("BaseLibrary/AndroidPackage"); }

    // The scene's T, made on an object of its own on first use. It is (re)named on every
    // access, so the object can be found by that name whoever renamed it meanwhile.
    template <typename T>
    static T& Service(const std::string& name) {
        Scene* scene = Scene::Current();
        if (!scene) throw std::logic_error("the service " + name + " was asked for with no scene");
        T* service = scene->FindObjectOfType<T>(true);
        if (!service) service = &scene->CreateObject(name).template AddComponent<T>();
        service->gameObject().SetName(name);
        return *service;
    }

    // The scene's games service on "gameServicesManager": one placed in the scene (a
    // platform's), else the desktop's (the local account's), made on first use. Defined with
    // the games services, which a user of it links.
    static GameServices& GameServicesInstance();

  private:
    static const nlohmann::json* Walk(std::string_view path, bool logSteps);
};

}  // namespace klonky
