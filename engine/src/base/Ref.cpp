#include "engine/base/Ref.h"

#include <cassert>
#include <utility>

namespace engine {

Ref::~Ref() = default;

void Ref::retain() {
    assert(m_referenceCount > 0 && "retain() on an object that is already being deleted");
    ++m_referenceCount;
}

void Ref::release() {
    assert(m_referenceCount > 0 && "release() called more often than retain()");
    if (--m_referenceCount == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::getInstance().addObject(this);
    return this;
}

AutoreleasePool& AutoreleasePool::getInstance() {
    // Never destroyed: objects still waiting in the pool at exit must not be released during static
    // destruction, when the services their destructors talk to may already be gone.
    static AutoreleasePool* pool = new AutoreleasePool();
    return *pool;
}

void AutoreleasePool::addObject(Ref* object) {
    if (object) m_objects.push_back(object);
}

void AutoreleasePool::drain() {
    if (m_draining) return;
    m_draining = true;
    // Destructors may autorelease new objects; those land in m_objects and wait for the next drain.
    std::vector<Ref*> objects = std::move(m_objects);
    m_objects.clear();
    for (Ref* object : objects) object->release();
    m_draining = false;
}

}  // namespace engine
