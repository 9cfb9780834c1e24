// The background fetch of the user's cloud products into the directory's cloud folders,
// against the local server.

#include "app/cloud/ApiFactory.h"
#include "app/cloud/Products.h"
#include "app/cloud_rest/CloudRestFixture.h"
#include "app/state/CloudUserProductsBackgroundFetchController.h"
#include "support/ApplicationModels.h"
#include "support/ModelDocuments.h"
#include "velmo_mvc/mvc/collections/ListModelNode.h"

#include <map>
#include <mutex>

namespace malvor::test
{
namespace
{
    using velmo::malvor::cloud::Products;
    using velmo::malvor::common::CloudUserProductsBackgroundFetchController;
    using Answer = LocalHttpServer::Answer;

    // The id and type are inserted unescaped. The name is derived from the id, so id "preset-0"
    // gives "N preset-0", and an item can be traced back to the page it came from.
    juce::String product (const juce::String& id, const juce::String& type)
    {
        return R"({"id":")" + id + R"(","type":")" + type
             + R"(","name":"N )" + id + R"(","author_username":"ana","created":"2024-05-01T10:00:00Z","metadata":{"instrument_type":"guitar","gain_type":2}})";
    }

    // Builds a directory with one cloud folder each for presets, captures and impulse responses,
    // and a server that makes up pages from the request's own type and offset. Tests steer it
    // through the two maps and read the results from the folders.
    struct BackgroundFetch : CloudRestFixture
    {
        ModelDocuments docs;
        std::shared_ptr<velmo::mvc::ModelNode> main;
        std::map<juce::String, std::shared_ptr<velmo::mvc::ModelNode>> folders;
        std::unique_ptr<CloudUserProductsBackgroundFetchController> controller;

        /** Type text to its count reply; "page:<type>:<offset>" to a page's status. */
        std::map<juce::String, std::string> counts;
        // The key is type and offset joined by a colon, such as "velmo_capture:512". A page
        // without an entry here is answered with 200 and products.
        std::map<juce::String, int> pageStatus;

        // Guards the completions and comments, which the controller's callbacks fill while the
        // test waits.
        std::mutex lock;
        std::vector<bool> completions;
        juce::StringArray comments;

        void SetUp() override
        {
            prepareModelKinds();
            docs.add ("fetchTestMain.xml", R"(<modelDefinition class="model"><submodels>
                          <submodel id="directory" definition="directoryModel.xml"/></submodels></modelDefinition>)");
            main = docs.create ("fetchTestMain.xml");
            ASSERT_NE (main, nullptr);
            const std::pair<const char*, const char*> places[] = { { "presets", "cloudPresets" }, { "vcs", "cloudVCs" }, { "irs", "cloudIRs" } };
            for (const auto& [section, key] : places)
            {
                auto folder = docs.create ("folderModel.xml");
                folder->set ("folderKey", juce::String (key));
                main->getSubModel ("directory")->getSubModel (section)->getSubModel<velmo::mvc::ListModelNode> ("subfolders")->addListItem (folder, nullptr);
                // The map shares the very node that was added to the directory, so tests see what
                // the controller puts into it.
                folders[key] = folder;
            }

            server.setScript ([this] (const LocalHttpServer::Request& request)
            {
                // Cuts out the text between "type=" and the next "&":
                // "offset=0&limit=512&type=preset&sort_by=created_at" gives "preset". Count and
                // page requests both carry the type this way.
                const auto type = request.query().fromFirstOccurrenceOf ("type=", false, false).upToFirstOccurrenceOf ("&", false, false);
                if (request.path().endsWith ("/count"))
                    return Answer::of (200, counts[type]);
                const auto offset = request.query().fromFirstOccurrenceOf ("offset=", false, false).upToFirstOccurrenceOf ("&", false, false);
                if (const auto status = pageStatus.find (type + ":" + offset); status != pageStatus.end())
                    return Answer::of (status->second);
                // One good product per page, and one whose "id" is no text.
                const auto body = "[" + product (type + "-" + offset, type) + R"(,{"id":5,"type":")" + type + R"(","name":"x"}])";
                return Answer::of (200, body.toStdString());
            });
            // The controller gets a plain pointer to the model and a function that creates the
            // products service when called, so the model and the environment have to outlive it.
            controller = std::make_unique<CloudUserProductsBackgroundFetchController> (
                main.get(), [this] { return environment->getApiFactory().create<Products>(); });
        }

        // The controller goes first, while the model and the environment it works with still
        // exist.
        void TearDown() override { controller.reset(); }

        // The name must be one of the three folder keys set up above; for another one the map
        // would yield a null pointer, which is dereferenced here.
        velmo::mvc::ListModelNode& folder (const char* name) { return *std::dynamic_pointer_cast<velmo::mvc::ListModelNode> (folders[name]); }

        /** Fetches and waits for the job's completion and every folder change it posted. */
        void fetch (bool presets, bool captures, bool impulseResponses)
        {
            // Completions pile up over a test, so the wait below looks for one more than there
            // were before this job.
            const auto before = completions.size();
            controller->fetchCloudUserProducts (
                presets, captures, impulseResponses,
                [this] (bool success)
                {
                    const std::lock_guard guard (lock);
                    completions.push_back (success);
                },
                [this] (const juce::String& text)
                {
                    const std::lock_guard guard (lock);
                    comments.add (text);
                });
            ASSERT_TRUE (runMessageLoopUntil (
                [&]
                {
                    const std::lock_guard guard (lock);
                    return completions.size() > before;
                },
                20000));
            // Completion may be reported before the folder changes it posted have been carried
            // out, so these are given time to finish before a test counts items.
            settle();
        }

        // Boils each request down to a short text, such as "count preset" or "preset 512", in the
        // order the server received them. Requests of earlier fetches in the same test are
        // included.
        juce::StringArray requested() const
        {
            juce::StringArray texts;
            for (const auto& request : server.requests())
            {
                const auto query = request.query();
                const auto type = query.fromFirstOccurrenceOf ("type=", false, false).upToFirstOccurrenceOf ("&", false, false);
                texts.add (request.path().endsWith ("/count")
                               ? "count " + type
                               : type + " " + query.fromFirstOccurrenceOf ("offset=", false, false).upToFirstOccurrenceOf ("&", false, false));
            }
            return texts;
        }
    };

    TEST_F (BackgroundFetch, CountsChooseThePagesAndEachPageFillsItsFolder)
    {
        LogCapture log;
        // The totals are picked for their page counts at 512 products a page. 513 needs two pages,
        // 5000 would need ten but is cut off after four, and 0 needs none.
        counts = { { "preset", R"({"total":513})" }, { "velmo_capture", R"({"total":5000})" }, { "impulse_response", R"({"total":0})" } };
        fetch (true, true, true);
        // The order matters too: types are handled one after another, each with its count before
        // its pages.
        EXPECT_EQ (requested(), juce::StringArray ({ "count preset", "preset 0", "preset 512", "count velmo_capture", "velmo_capture 0",
                                                     "velmo_capture 512", "velmo_capture 1024", "velmo_capture 1536", "count impulse_response" }));
        EXPECT_EQ (completions, std::vector<bool> { true });
        EXPECT_TRUE (comments.isEmpty());

        const auto search = server.requests().at (1); // a copy: requests() hands back a list of its own
        EXPECT_EQ (search.query(), "visibility=public&visibility=shared&visibility=private&offset=0&limit=512&type=preset&sort_by=created_at"
                                   "&include_dependencies=false");

        // A product whose "id" is no text is skipped; the others are in their folders.
        EXPECT_EQ (folder ("cloudPresets").getNumItems(), 2);
        // Four pages with one usable product each, however large the announced total.
        EXPECT_EQ (folder ("cloudVCs").getNumItems(), 4);
        EXPECT_EQ (folder ("cloudIRs").getNumItems(), 0);
        // Items keep the order of the pages, so index 1 holds the product from offset 512.
        const auto first = folder ("cloudVCs").getItemUnchecked (1);
        EXPECT_EQ (first->get ("cloudProductId").toString(), "velmo_capture-512");
        EXPECT_EQ (first->get ("name").toString(), "N velmo_capture-512");
        EXPECT_EQ (first->get ("author").toString(), "ana");
        EXPECT_EQ ((int) first->get ("gain"), 2);
        // The product's JSON has no version, so 1 is the value the item gets without one.
        EXPECT_EQ ((int) first->get ("version"), 1);
        EXPECT_TRUE ((bool) first->get ("isCloud"));
        // The model holds the date as a number of milliseconds, read back as a double and then
        // cast to a 64-bit integer, as a plain int would be too small for it.
        EXPECT_EQ ((juce::int64) (double) first->get ("date"), juce::Time::fromISO8601 ("2024-05-01T10:00:00Z").toMilliseconds());

        flushLogger();
        EXPECT_EQ (log.count ("Fetching user products for type: velmo_capture, with offset: 512"), 1);
        // One unusable product per page: two preset pages and four capture pages make six.
        EXPECT_EQ (countContaining (log.lines(), "Cloud product skipped"), 6);

        // A second fetch empties the folders before it refills them.
        counts["velmo_capture"] = R"({"total":512})";
        fetch (false, true, false);
        // With a total of 512 a single page is enough. If the folder weren't emptied first, it
        // would hold five items instead of one.
        EXPECT_EQ (folder ("cloudVCs").getNumItems(), 1);
        // Presets weren't asked for this time, so their folder keeps both items from the first
        // fetch.
        EXPECT_EQ (folder ("cloudPresets").getNumItems(), 2);
    }

    TEST_F (BackgroundFetch, FailuresEndTheRunWithTheirCodeAndComment)
    {
        LogCapture log;
        const juce::String message = CloudUserProductsBackgroundFetchController::fetchErrorMessage;

        // Nothing asked: done at once, nothing sent.
        fetch (false, false, false);
        EXPECT_EQ (completions, std::vector<bool> { true });
        EXPECT_TRUE (server.requests().empty());

        // A count without "total": no page, no later type.
        counts = { { "preset", R"({"count":3})" }, { "impulse_response", R"({"total":3})" } };
        // Impulse responses have a valid count ready, so their missing request shows that the
        // failed preset count ended the run.
        fetch (true, false, true);
        EXPECT_EQ (requested(), juce::StringArray ("count preset"));
        EXPECT_EQ (completions.back(), false);
        EXPECT_EQ (comments, juce::StringArray (message));
        flushLogger();
        EXPECT_EQ (countContaining (log.lines(), "Invalid cloud product count response:"), 1);

        // A page refused with any of the statuses the service answers nothing for fails the
        // job and leaves the type's folder empty, also of the pages before it.
        for (const int status : { 400, 404, 409, 412, 401, 500 })
        {
            SCOPED_TRACE (status);
            const auto sentBefore = server.requests().size();
            // A total of 1100 means pages at 0, 512 and 1024. The second one is refused, so the
            // third isn't requested, and the product already received from the first must not stay
            // in the folder.
            counts = { { "velmo_capture", R"({"total":1100})" }, { "impulse_response", R"({"total":3})" } };
            pageStatus = { { "velmo_capture:512", status } };
            fetch (false, true, true);
            EXPECT_EQ (completions.back(), false);
            EXPECT_EQ (comments.size(), (int) completions.size() - 1); // every job but the first failed
            EXPECT_EQ (comments.strings.getLast(), message);
            EXPECT_EQ (folder ("cloudVCs").getNumItems(), 0);
            EXPECT_EQ (server.requests().size(), sentBefore + 3); // count, two pages; nothing for impulse responses
        }

        // A failed count request.
        counts.clear();
        pageStatus.clear();
        // Replaces the script, so here the count request itself fails, unlike the earlier case
        // where it succeeded with an unusable body.
        server.answerAll (Answer::of (500));
        fetch (true, false, false);
        EXPECT_EQ (completions.back(), false);
        // Log lines are flushed before they are counted, as they may still be on their way to the
        // capture.
        flushLogger();
        EXPECT_EQ (countContaining (log.lines(), "Cloud product count request failed with status: 500"), 1);
    }
} // namespace
} // namespace malvor::test
