#pragma once
// Declares the pools of a scene and has the pool manager create them before the first frame.
#include <string>
#include <vector>

#include "game/support/PoolObject.h"
#include "game/support/ReadOnlyAttribute.h"
#include "host/scene/Behaviour.h"

class PoolGenerator : public host::Behaviour {
public:
    struct PoolData {
        std::string name;  ///< the template's name, kept up to date on edit
        host::Ref<PoolObject> prefab;
        int count = 0;

        template <class B>
        static void Reflect(B& t) {
            t.Field("name", &PoolData::name, Velmar::ReadOnlyAttribute);
            t.Field("prefab", &PoolData::prefab);
            t.Field("count", &PoolData::count);
        }
    };

    std::vector<PoolData> pools;

    void OnStart() override { CreatePools(); }
    void OnEdit() override;

    template <class B>
    static void Reflect(B& t) {
        t.Field("pools", &PoolGenerator::pools);
    }

private:
    void CreatePools();
};
