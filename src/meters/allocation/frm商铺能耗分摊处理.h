// The shop energy allocation screen: elevator, public water and public lighting costs over the
// office's shop rooms by floor area.
#pragma once
#include "data/register/OfficeData.h"
#include "meters/allocation/AllocationScreen.h"

#include <vector>

class frm商铺能耗分摊处理 : public AllocationScreen {
public:
    explicit frm商铺能耗分摊处理(QWidget* parent = nullptr);

    QString CurrentOfficeCode() const { return 当前管理处; }

protected:
    const allocation::AllocationKind& recordKind(int kind) const override;
    void loadOffices() override;
    void allocate(int kind) override;
    QString billingNature() const override;

private:
    // Each office entry's settings, read at opening.
    std::vector<data::registry::ShopSettings> OfficeShopSettings;

    const data::registry::ShopSettings* settings() const;
};
