/*
 * Keeps the ten login values in one fixed order, so they can be read and replaced as a list.
 */
#include "shell/CurrentUser.h"

namespace {
// fromValues and values both walk this table, so a list taken from values rebuilds the same ten;
// rights and grants are not carried.
QString CurrentUser::* const kValues[] = {
    &CurrentUser::gUserId, &CurrentUser::gUserName, &CurrentUser::gDeptCode, &CurrentUser::gDeptName,
    &CurrentUser::gPostCode, &CurrentUser::gPostName, &CurrentUser::gDeptCategoryCode,
    &CurrentUser::gDeptCategoryName, &CurrentUser::gPostCategoryCode, &CurrentUser::gPostCategoryName};
} // namespace

CurrentUser CurrentUser::fromValues(const QStringList& ten)
{
    CurrentUser user;
    for (int i = 0; i < 10; ++i) user.*kValues[i] = i < ten.size() ? ten[i] : QString();
    return user;
}

QStringList CurrentUser::values() const
{
    QStringList out;
    for (QString CurrentUser::* v : kValues) out << this->*v;
    return out;
}

CurrentUser& currentUser()
{
    static CurrentUser user;
    return user;
}
