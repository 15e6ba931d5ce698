#include "shell/Globals.h"

#include "platform/Messages.h"
#include "shell/SchemaScripts.h"

std::shared_ptr<Db> gConn = std::make_shared<Db>();
QString gConnectionString;
QString gDbEdition;

QString gUserId;
QString gUserName;
QString gDeptCode;
QString gDeptName;
QString gPostCode;
QString gPostName;
QString gDeptCategoryCode;
QString gDeptCategoryName;
QString gPostCategoryCode;
QString gPostCategoryName;

QString gCompanyName;
QString gCompanyNameEn;

namespace {
QString* const kUserValues[] = {&gUserId, &gUserName, &gDeptCode, &gDeptName, &gPostCode,
                                &gPostName, &gDeptCategoryCode, &gDeptCategoryName,
                                &gPostCategoryCode, &gPostCategoryName};

// Steps shared by both openers: a fresh connection object, then the schema check.
void openShared()
{
    gConn = std::make_shared<Db>();
    gConn = Db::open(gConnectionString, 30);
    upgradeSchema(*gConn, shellSchemaScripts());
}
} // namespace

void SetCurrentUserValues(const QStringList& ten)
{
    for (int i = 0; i < 10; ++i) *kUserValues[i] = i < ten.size() ? ten[i] : QString();
}

void ClearCurrentUserValues() { SetCurrentUserValues({}); }

QStringList CurrentUserValues()
{
    QStringList out;
    for (const QString* v : kUserValues) out << *v;
    return out;
}

bool OpenConnection()
{
    try {
        openShared();
        return true;
    } catch (const DbError& e) {
        MsgBox("错误信息：" + e.description(), vb::vbInformation, "信息文本");
        return false;
    }
}

void ReopenConnection()
{
    try {
        openShared();
    } catch (const DbError& e) {
        MsgBox(e.description());
    }
}

Db& db() { return *gConn; }
