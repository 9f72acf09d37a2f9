#pragma once
// Containers made by class name, the way a runtime looks a class up by its
// qualified name: the game registers its scene classes in one.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/Container.h"

namespace ek {

class ClassRegistry {
  public:
    using Factory = std::function<std::shared_ptr<Container>()>;

    void add(const std::string& name, Factory factory) { factories_[name] = std::move(factory); }
    template <class T>
    void add(const std::string& name) {
        add(name, [] { return std::make_shared<T>(); });
    }
    // nullptr for a name that is not registered.
    Factory find(const std::string& name) const {
        auto it = factories_.find(name);
        return it == factories_.end() ? nullptr : it->second;
    }
    bool has(const std::string& name) const { return factories_.count(name) > 0; }

  private:
    std::map<std::string, Factory> factories_;
};

}  // namespace ek
