#pragma once

// Sets a variable for the life of the object and restores its former value when the scope ends, also when an
// exception passes.
template <typename T> class ScopedValue {
public:
    ScopedValue(T& target, T value) : ref(target), old(target) { ref = value; }
    ~ScopedValue() { ref = old; }
    ScopedValue(const ScopedValue&) = delete;
    ScopedValue& operator=(const ScopedValue&) = delete;

private:
    T& ref;
    T old;
};
