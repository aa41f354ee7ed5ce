// Database: the list records. The activity lists and their activities are
// read into a "list_index" tree or handed row by row to a StoredListsReader,
// and saved whole from a "list_index" tree.
#include "store/Database.h"

#include <memory>
#include <unordered_map>

#include "model/StoredListsReader.h"
#include "model/StringRegistry.h"
#include "store/DatabaseGroup.h"
#include "store/DatabaseStatement.h"

namespace quillmark {

bool Database::LoadLists(StringRegistry& root) {
    if (!IsEmptyTree(root)) {
        return false;
    }
    root.SetName("list_index");
    DatabaseStatement lists(
        Handle(), "select c_name,c_guid,c_settings from tb_activity_list order by rowid;");
    // A later list with the same GUID takes the activities of that GUID.
    std::unordered_map<std::string, std::shared_ptr<StringRegistry>> listsByGuid;
    std::vector<std::string> row;
    auto step = lists.Next();
    for (; step == DatabaseStatement::Step::Row; step = lists.Next()) {
        if (!lists.RowTexts(row, 2)) {  // c_settings may be NULL
            return false;
        }
        auto list = root.AddChild("activity_list", row[1]);
        list->AddValue("list_name", row[0]);
        list->AddValue("list_settings", row[2]);
        listsByGuid[row[1]] = list;
    }
    if (step != DatabaseStatement::Step::Done) {
        return false;
    }

    DatabaseStatement activities(Handle(),
                                 "select c_type,c_guid,c_parent_guid,c_name,c_duration,c_settings "
                                 "from tb_activity order by rowid;");
    step = activities.Next();
    for (; step == DatabaseStatement::Step::Row; step = activities.Next()) {
        if (!activities.RowTexts(row, 5)) {  // c_settings may be NULL
            return false;
        }
        const auto list = listsByGuid.find(row[2]);
        if (list == listsByGuid.end()) {
            continue;  // its list is gone; the next save drops it
        }
        auto activity = list->second->AddChild("activity", row[0]);
        activity->AddValue("id", row[1]);
        activity->AddValue("parent_id", row[2]);
        activity->AddValue("name", row[3]);
        activity->AddValue("duration", row[4]);
        activity->AddValue("settings", row[5]);
    }
    return step == DatabaseStatement::Step::Done;
}

bool Database::ReadLists(StoredListsReader& reader) {
    return ReadListRows(reader) && ReadActivityRows(reader, Activities::All, "");
}

bool Database::ReadListRows(StoredListsReader& reader) {
    DatabaseStatement lists(
        Handle(), "select c_guid,c_name,c_settings from tb_activity_list order by rowid;");
    std::vector<std::string> row;
    auto step = lists.Next();
    for (; step == DatabaseStatement::Step::Row; step = lists.Next()) {
        if (!lists.RowTexts(row, 2)) {  // c_settings may be NULL
            return false;
        }
        reader.AddList(row[0], row[1]);
    }
    return step == DatabaseStatement::Step::Done;
}

bool Database::ReadActivityRows(StoredListsReader& reader, Activities which,
                                const std::string& parentGuid) {
    // The parent GUID is compared as the reader compares it: as the text
    // the row reads as. A row without one goes with the others, where it
    // fails the read as it would in one pass. A row whose list is gone goes
    // with the list asked for.
    const std::string gone =
        "cast(c_parent_guid as text) not in (select cast(c_guid as text) from tb_activity_list)";
    const std::string where[] = {
        "", " where cast(c_parent_guid as text)=?1 or " + gone,
        " where not (cast(c_parent_guid as text) is ?1 or coalesce(" + gone + ",0))"};
    DatabaseStatement activities(
        Handle(), std::string("select c_type,c_guid,c_parent_guid,c_name,c_duration,c_settings "
                              "from tb_activity") +
                      where[static_cast<int>(which)] + " order by rowid;");
    if (which != Activities::All && !activities.Bind(1, parentGuid)) {
        return false;
    }
    std::vector<std::string> row;
    auto step = activities.Next();
    for (; step == DatabaseStatement::Step::Row; step = activities.Next()) {
        if (!activities.RowTexts(row, 5)) {  // c_settings may be NULL
            return false;
        }
        reader.AddActivity(row[0], row[1], row[2], row[3], row[4], row[5]);
    }
    return step == DatabaseStatement::Step::Done;
}

bool Database::SaveLists(const StringRegistry& root) {
    if (root.GetName() != "list_index") {
        return false;
    }
    std::vector<std::vector<std::string>> listRows;
    std::vector<std::vector<std::string>> activityRows;
    for (int i = 0; i < root.GetChildCount("activity_list"); ++i) {
        const auto list = root.GetChild("activity_list", i);
        std::vector<std::string> values;
        if (!FirstValues(*list, {"list_name", "list_settings"}, values)) {
            return false;
        }
        listRows.push_back({values[0], list->GetNodeValue(), values[1]});
        for (int j = 0; j < list->GetChildCount("activity"); ++j) {
            const auto activity = list->GetChild("activity", j);
            if (!FirstValues(*activity, {"id", "parent_id", "name"}, values)) {
                return false;
            }
            std::string duration = "0";
            std::string settings;
            activity->GetValue("duration", duration);
            activity->GetValue("settings", settings);
            activityRows.push_back(
                {activity->GetNodeValue(), values[0], values[1], values[2], duration, settings});
        }
    }

    Group group(*this);
    if (!Execute("delete from tb_activity_list;") || !Execute("delete from tb_activity;")) {
        return false;
    }
    DatabaseStatement insertActivity(
        Handle(),
        "insert into tb_activity (c_type,c_guid,c_parent_guid,c_name,c_duration,c_settings) "
        "VALUES (?1,?2,?3,?4,?5,?6);");
    for (const auto& row : activityRows) {
        if (!insertActivity.RunBound(row)) {
            return false;
        }
    }
    DatabaseStatement insertList(
        Handle(), "insert into tb_activity_list (c_name,c_guid,c_settings) VALUES (?1,?2,?3);");
    for (const auto& row : listRows) {
        if (!insertList.RunBound(row)) {
            return false;
        }
    }
    group.Commit();
    return true;
}

}  // namespace quillmark
