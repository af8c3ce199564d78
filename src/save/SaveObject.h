#pragma once
// A typed value bound to one entry of the save store. It loads itself when made and again
// whenever the store is reset (or, for slot entries, when a slot is loaded), writes itself on
// request, and publishes every assignment, equal values included.
#include <string>
#include <utility>

#include "platform/rx/BehaviorSubject.h"
#include "platform/rx/Disposable.h"
#include "save/SaveHandler.h"

namespace tx {

template <class T>
class SaveObject {
public:
    // Reads the stored value (or `defaultValue`); writes nothing. Throws the store's error
    // when a system entry is made before the store is initialised or the stored text is bad.
    SaveObject(std::string id, T defaultValue, bool isSystem = true, int groupId = 0)
        : _id(std::move(id)),
          _isSystem(isSystem),
          _groupID(groupId),
          _defaultValue(std::move(defaultValue)),
          _value(),
          _onValueChange(_value) {
        initVlaue();
        if (!_isSystem)
            tempChanged_ = SaveHandler::TempDataTableChanged().Subscribe([this](const Unit&) { initVlaue(); });
        reset_ = SaveHandler::TableReset().Subscribe([this](const Unit&) { initVlaue(); });
    }
    ~SaveObject() { Dispose(); }
    SaveObject(const SaveObject&) = delete;
    SaveObject& operator=(const SaveObject&) = delete;

    const std::string& Id() const { return _id; }
    const T& Value() const { return _value; }
    // Assigns and notifies (also when equal); does not write.
    void Value(const T& value) {
        _value = value;
        _onValueChange.OnNext(_value);
    }
    // A shared stream over the changes: its first subscriber receives the current value at
    // once, later subscribers of the same stream only later assignments. Read it anew for
    // each subscription.
    Observable<T> OnValueChange() const { return _onValueChange.Share(); }

    // Reloads from the store and assigns through Value.
    void initVlaue() {
        Value(_isSystem ? SaveHandler::GetSystemData<T>(_id, _defaultValue)
                        : SaveHandler::GetTempData<T>(_id, _defaultValue, _groupID));
    }
    void SetValue(const T& value, bool saveImmediately) {
        Value(value);
        Save(saveImmediately);
    }
    void Save(bool saveImmediately) {
        if (_isSystem)
            SaveHandler::SetSystemData<T>(_id, _value, saveImmediately);
        else
            SaveHandler::SetTempData<T>(_id, _value, _groupID, saveImmediately);
    }
    void Dispose() {
        tempChanged_.Dispose();
        reset_.Dispose();
        _onValueChange.OnCompleted();
    }

private:
    std::string _id;
    bool _isSystem;
    int _groupID;
    T _defaultValue;
    T _value;
    BehaviorSubject<T> _onValueChange;
    Disposable tempChanged_;
    Disposable reset_;
};

}  // namespace tx
