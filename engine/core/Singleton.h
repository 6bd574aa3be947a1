#pragma once
// The one live T of the scene, two ways:
// - Singleton<T>::Instance(): found on first use and cached; when the scene has none, one is
//   made on a new object (with a warning, since a scene that needs it should have it).
// - Singleton<T>::Registered(): the T that registered itself when it was made (Register in
//   Awake, Unregister when destroyed), or null: for managers whose absence means "not here"
//   (a simulation formats no log lines, a test plays no music), asked many times a frame.
#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <typeinfo>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace klonky {

// "klonky::GameSaveData" -> "GameSaveData".
std::string ShortTypeName(const std::type_info& type);

template <typename T>
class Singleton {
  public:
    static T& Instance() {
        if (registered) return *registered;
        std::lock_guard lock(Mutex());
        T*& cached = Cached();
        Scene* scene = Scene::Current();
        // Any destruction may have taken the cached one: look again after one.
        uint64_t stamp = scene ? scene->ChangeStamp() : 0;
        if (cached && cachedStamp == stamp) return *cached;
        cached = scene ? scene->FindObjectOfType<T>(true) : nullptr;
        if (!cached) {
            if (!scene) throw std::logic_error("Singleton used with no scene");
            std::string name = ShortTypeName(typeid(T));
            Log::Warning("An instance of " + name +
                         " was needed in the scene, but there is none, so one was created");
            cached = &scene->CreateObject(name).template AddComponent<T>();
        }
        cachedStamp = scene->ChangeStamp();
        return *cached;
    }

    static void Forget() {
        std::lock_guard lock(Mutex());
        Cached() = nullptr;
    }

    static T* Registered() { return registered; }
    static void Register(T* instance) { registered = instance; }
    // Only the registered one leaves: a second T going away does not unregister the first.
    static void Unregister(T* instance) {
        if (registered == instance) registered = nullptr;
    }

  private:
    static std::mutex& Mutex() {
        static std::mutex mutex;
        return mutex;
    }
    static T*& Cached() {
        static T* instance = nullptr;
        return instance;
    }
    static inline uint64_t cachedStamp = 0;
    static inline T* registered = nullptr;
};

}  // namespace klonky
