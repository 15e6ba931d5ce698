#include "meters/MetersScreens.h"

#include "meters/allocation/frm公寓电梯电费分摊段号设置.h"
#include "meters/allocation/frm公寓电费分摊处理.h"
#include "meters/allocation/frm商铺能耗分摊处理.h"
#include "meters/allocation/frm商铺能耗分摊设置.h"
#include "meters/allocation/frm小区公共能耗分摊处理.h"
#include "meters/charts/frm能耗分析统计图表.h"
#include "meters/charts/frm能耗同比分析图表.h"
#include "meters/charts/frm能耗环比分析图表.h"
#include "meters/frm业户对应表具设置.h"
#include "meters/frm分时电表电费帐单输入.h"
#include "meters/frm总分表差额分摊处理.h"
#include "meters/frm耗量输入.h"
#include "meters/frm表具设置.h"
#include "shell/ScreenRegistry.h"

void RegisterMetersScreens()
{
    RegisterScreen("frm表具设置", [] { return new frm表具设置; });
    RegisterScreen("frm业户对应表具设置", [] { return new frm业户对应表具设置; });
    RegisterScreen("frm分时电表电费帐单输入", [] { return new frm分时电表电费帐单输入; });
    RegisterScreen("frm耗量输入", [] { return new frm耗量输入; });
    RegisterScreen("frm总分表差额分摊处理", [] { return new frm总分表差额分摊处理; });
    RegisterScreen("frm公寓电梯电费分摊段号设置", [] { return new frm公寓电梯电费分摊段号设置; });
    RegisterScreen("frm公寓电费分摊处理", [] { return new frm公寓电费分摊处理; });
    RegisterScreen("frm商铺能耗分摊处理", [] { return new frm商铺能耗分摊处理; });
    RegisterScreen("frm商铺能耗分摊设置", [] { return new frm商铺能耗分摊设置; });
    RegisterScreen("frm小区公共能耗分摊处理", [] { return new frm小区公共能耗分摊处理; });
    RegisterScreen("frm能耗分析统计图表", [] { return new frm能耗分析统计图表; });
    RegisterScreen("frm能耗同比分析图表", [] { return new frm能耗同比分析图表; });
    RegisterScreen("frm能耗环比分析图表", [] { return new frm能耗环比分析图表; });
}
