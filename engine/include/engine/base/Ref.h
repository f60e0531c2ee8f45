#pragma once
// Reference counting for engine objects.
//
// Ownership rules:
//  - An object starts with one reference, owned by whoever called `new`.
//  - The static `create()` functions hand that first reference to the AutoreleasePool, which drops it
//    when the pool is drained at the end of the frame. Anything that should outlive the frame must be
//    retained: adding a node as a child retains it, RefVector retains what it holds, running an action
//    retains it.
//  - release() deletes the object when the count reaches zero.

#include <cstddef>
#include <new>
#include <vector>

namespace engine {

class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    void retain();
    void release();
    /// Hands one reference to the current AutoreleasePool; returns this for chaining.
    Ref* autorelease();
    unsigned getReferenceCount() const { return m_referenceCount; }

protected:
    Ref() = default;
    virtual ~Ref();

private:
    unsigned m_referenceCount = 1;
};

/// Holds references handed over by autorelease() until drain(), which the director calls once per frame.
class AutoreleasePool {
public:
    static AutoreleasePool& getInstance();
    void addObject(Ref* object);
    /// Releases every object handed over since the last drain. Objects autoreleased while draining are
    /// kept for the next drain.
    void drain();
    size_t size() const { return m_objects.size(); }

private:
    std::vector<Ref*> m_objects;
    bool m_draining = false;
};

/// The usual body of a static create(): allocate without throwing, run init, autorelease; on a failed
/// init delete the object and return null.
///   static Sprite* create(const std::string& f) { return makeAutoreleased<Sprite>([&](Sprite* s) { return s->initWithFile(f); }); }
template <class T, class Init>
T* makeAutoreleased(Init&& init) {
    T* object = new (std::nothrow) T();
    if (object && init(object)) {
        object->autorelease();
        return object;
    }
    delete object;
    return nullptr;
}

template <class T>
T* makeAutoreleased() {
    return makeAutoreleased<T>([](T* object) { return object->init(); });
}

/// One retained reference to an engine object: held from reset() (or construction) until the next
/// reset() or destruction. For pointers that outlive the frame in which they were set, so that what
/// they name cannot be freed under them.
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    explicit RefPtr(T* object) { reset(object); }
    RefPtr(const RefPtr& other) { reset(other.m_object); }
    RefPtr& operator=(const RefPtr& other) {
        reset(other.m_object);
        return *this;
    }
    ~RefPtr() { reset(nullptr); }

    /// Retains `object` and releases what was held before (in that order, so resetting to the object
    /// already held is safe).
    void reset(T* object) {
        if (object) object->retain();
        T* old = m_object;
        m_object = object;
        if (old) old->release();
    }
    T* get() const { return m_object; }
    T* operator->() const { return m_object; }
    explicit operator bool() const { return m_object != nullptr; }

private:
    T* m_object = nullptr;
};

/// A vector of engine objects that retains what it holds and releases it when removed or destroyed.
template <class T>
class RefVector {
public:
    RefVector() = default;
    RefVector(const RefVector& other) : m_items(other.m_items) { for (T* item : m_items) item->retain(); }
    RefVector& operator=(const RefVector& other) {
        if (this != &other) {
            for (T* item : other.m_items) item->retain();
            clear();
            m_items = other.m_items;
        }
        return *this;
    }
    ~RefVector() { clear(); }

    void pushBack(T* item) { if (item) { item->retain(); m_items.push_back(item); } }
    void eraseObject(T* item) {
        for (auto it = m_items.begin(); it != m_items.end(); ++it) {
            if (*it == item) { m_items.erase(it); item->release(); return; }
        }
    }
    void erase(size_t index) { T* item = m_items[index]; m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(index)); item->release(); }
    void clear() { auto items = std::move(m_items); m_items.clear(); for (T* item : items) item->release(); }
    T* at(size_t index) const { return m_items.at(index); }
    size_t size() const { return m_items.size(); }
    bool empty() const { return m_items.empty(); }
    bool contains(T* item) const { for (T* i : m_items) if (i == item) return true; return false; }
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

private:
    std::vector<T*> m_items;
};

}  // namespace engine
