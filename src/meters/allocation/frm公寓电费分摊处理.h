// The apartment electricity allocation screen: elevator (by segment coefficients), pump (by
// household) and lighting (by area) over the office's apartment rooms.
#pragma once
#include "data/register/OfficeData.h"
#include "meters/allocation/AllocationScreen.h"

#include <vector>

class frm公寓电费分摊处理 : public AllocationScreen {
public:
    explicit frm公寓电费分摊处理(QWidget* parent = nullptr);

    bool 获取段设置信息();
    bool 获取分摊面积信息();

protected:
    const allocation::AllocationKind& recordKind(int kind) const override;
    void loadOffices() override;
    bool newAllocationAllowed(int kind) override;
    void allocate(int kind) override;
    QString billingNature() const override;

private:
    // As read from the segment settings and the rooms, kept as numbers.
    struct SegmentInfo {
        QString 段号;
        std::optional<Decimal> 分摊系数;
    };
    struct AreaInfo {
        QString 段;
        std::optional<Decimal> 分摊系数;
        Decimal 面积;
    };
    std::vector<data::registry::ApartmentSettings> 管理处设置信息;
    std::vector<SegmentInfo> 段设置信息;
    std::vector<AreaInfo> 分摊面积信息;

    const data::registry::ApartmentSettings* settings() const;
};
