#pragma once
// ItemData: one shop item of the "stage3" table: the three props, the four upgrades and the five magic
// gestures. The controller's item list owns the records; the play layer and the shop share them, and
// the shop rewrites the upgrade prices as the levels rise.

#include <string>
#include <utility>

#include <engine/base/Ref.h>

class ItemData : public engine::Ref {
public:
    /// An empty record, autoreleased.
    static ItemData* create();
    bool init() { return true; }

    virtual int getItemID() const { return itemID; }
    virtual void setItemID(int v) { itemID = v; }
    /// For the upgrades this is a format with one %d for the level.
    virtual std::string getDescribtion() const { return describtion; }
    virtual void setDescribtion(std::string v) { describtion = std::move(v); }
    virtual int getPrice() const { return price; }
    virtual void setPrice(int v) { price = v; }
    virtual int getPayType() const { return payType; }
    virtual void setPayType(int v) { payType = v; }
    virtual int getPos() const { return pos; }
    virtual void setPos(int v) { pos = v; }
    virtual std::string getName() const { return name; }
    virtual void setName(std::string v) { name = std::move(v); }
    virtual std::string getItemDes() const { return itemDes; }
    virtual void setItemDes(std::string v) { itemDes = std::move(v); }

protected:
    template <class T, class Init>
    friend T* engine::makeAutoreleased(Init&& init);
    ItemData() = default;
    ~ItemData() override = default;

private:
    int itemID = 0;
    std::string describtion;
    int price = 0;
    int payType = 0;
    int pos = 0;
    std::string name;
    std::string itemDes;
};
