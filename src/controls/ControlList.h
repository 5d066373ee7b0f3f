#pragma once

#include <QList>
#include <QPointer>

#include <stdexcept>

// An ordered list of controls that owns none of them: their parents do. A control that is
// gone reads as nullptr.
template <class T>
class TControlList
{
public:
    int Count() const { return int(FItems.size()); }

    T* Get(int AIndex) const { return FItems.at(Checked(AIndex)).data(); }
    T* operator[](int AIndex) const { return Get(AIndex); }
    void Put(int AIndex, T* AItem) { FItems[Checked(AIndex)] = AItem; }

    T* Add(T* AItem)
    {
        FItems.append(AItem);
        return AItem;
    }

    auto begin() const { return FItems.begin(); }
    auto end() const { return FItems.end(); }

private:
    qsizetype Checked(int AIndex) const
    {
        if (AIndex < 0 || AIndex >= FItems.size())
            throw std::out_of_range("list index out of bounds");
        return AIndex;
    }

    QList<QPointer<T>> FItems;
};
