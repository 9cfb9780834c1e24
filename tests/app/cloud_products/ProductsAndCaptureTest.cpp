// The product query values, the products and capture services against the local server,
// and the impulse-response upload document.

#include "app/cloud/ApiFactory.h"
#include "app/cloud/Capture.h"
#include "app/cloud/Products.h"
#include "app/cloud_rest/CloudRestFixture.h"

#include <regex>

namespace malvor::test
{
namespace
{
    using velmo::malvor::cloud::Capture;
    using velmo::malvor::cloud::Products;
    using velmo::malvor::cloud::ProductType;
    using velmo::malvor::cloud::SortType;
    using velmo::malvor::cloud::VisibilityType;
    using velmo::malvor::cloud::rest::Response;
    using Answer = LocalHttpServer::Answer;

    // Ties the cloud services to the local test server and to one record of what answered. A test
    // first sets the server's answer, since requests run on the environment's pool, then starts a
    // call and lets settle() run the message loop until the pool is empty and the posted callbacks
    // have run. After that it compares two sides: `calls`, filled by the callbacks, and
    // server.requests(), which holds what went over the wire. The helpers here add the product
    // type to a recorded name and build the query values that the searches share.
    struct CloudProducts : CloudServiceFixture
    {
        // Fits the callbacks that also pass on the product type. The first parameter is generic,
        // so one helper serves success callbacks and failure callbacks whatever they carry. An
        // entry such as "searchSuccess:velmo_capture" shows both which callback ran and that the
        // type asked for came back with it. The lambda holds the fixture's address, so pending
        // requests have to settle before the test ends.
        auto recordTyped (const juce::String& name)
        {
            return [this, name] (const auto&, const ProductType& type) { calls.add (name + ":" + type.toString()); };
        }

        // The builder chain converts to the finished value on return; `false` lets the three flags
        // add up, where `true` would keep just the last one.
        static VisibilityType allVisibilities() { return VisibilityType::Builder (false).addPublic().addShared().addPrivate(); }
        static ProductType captures() { return ProductType::Builder (false).addCapture(); }
        static SortType createdAt() { return SortType::Builder().sortByCreatedAt(); }
    };

    // Pins the two builder modes, the texts that end up in queries, and what a value without any
    // flag gives.
    TEST (ProductQueryTypes, FlagsTextsAndUndefinedValues)
    {
        LogCapture log;
        // With `false` the flags are combined: 5 is the capture flag, 4 as the exclusive value
        // below shows, plus 1 for the preset. toString() joins the names with "&", while
        // toStringArray() keeps them apart.
        const ProductType both (ProductType::Builder (false).addPreset().addCapture());
        EXPECT_EQ (both.flags, 5u);
        EXPECT_EQ (both.toString(), "preset&velmo_capture");
        EXPECT_EQ (both.toStringArray(), juce::StringArray ({ "preset", "velmo_capture" }));
        EXPECT_TRUE (both.isPreset() && both.isCapture() && ! both.isImpulseResponse());

        // With `true` each added type replaces the one before, so preset followed by capture
        // leaves 4 and not 5.
        const ProductType exclusive (ProductType::Builder (true).addPreset().addCapture());
        EXPECT_EQ (exclusive.flags, 4u);
        EXPECT_EQ (exclusive.toString(), "velmo_capture");
        EXPECT_EQ (exclusive.toStringArray(), juce::StringArray ("velmo_capture"));

        // Added in the opposite order on purpose: the names come out in a fixed order, preset
        // first and capture last, so the query text does not depend on the order of the builder
        // calls.
        const ProductType all (ProductType::Builder (false).addCapture().addImpulseResponse().addPreset());
        EXPECT_EQ (all.toStringArray(), juce::StringArray ({ "preset", "impulse_response", "velmo_capture" }));

        EXPECT_EQ (CloudProducts::allVisibilities().toStringArray(), juce::StringArray ({ "public", "shared", "private" }));
        // The exclusive mode works the same for visibilities: private is added first and shared
        // replaces it.
        EXPECT_EQ (VisibilityType (VisibilityType::Builder (true).addPrivate().addShared()).toStringArray(), juce::StringArray ("shared"));
        EXPECT_EQ (CloudProducts::createdAt().toString(), "created_at");

        EXPECT_EQ (log.count ("PRODUCT TYPE UNDEFINED!"), 0);
        // A value with nothing added gives an empty text and logs a line of its own kind, one for
        // the product type and one for the sort type.
        EXPECT_EQ (ProductType (ProductType::Builder (false)).toString(), "");
        EXPECT_EQ (SortType (SortType::Builder()).toString(), "");
        flushLogger();
        // The capture has been open since the start of the test, so exactly one line also shows
        // that none of the defined values above logged itself as undefined.
        EXPECT_EQ (log.count ("PRODUCT TYPE UNDEFINED!"), 1);
        EXPECT_EQ (log.count ("SORT TYPE UNDEFINED!"), 1);
    }

    // Follows one Products object through the asynchronous search and then through the count and
    // the exists check, which are read without settle().
    TEST_F (CloudProducts, SearchCountAndExistsSendTheirQueriesAndAnswerTheirMembers)
    {
        // The token set here is the one expected later as "Bearer token-1" in the Authorization
        // header.
        environment->getCredentials().setTokenData ("token-1", "refresh-2", 60);
        auto products = make<Products>();
        products->onSearchUserProductsSuccess = recordTyped ("searchSuccess");
        products->onSearchUserProductsUnauthorized = recordTyped ("searchUnauthorized");
        products->onSearchUserProductsError = recordTyped ("searchError");

        server.answerAll (Answer::of (200, "[]"));
        // An offset of 1024 and a limit of 512 become offset=1024&limit=512; the empty name and
        // the empty tag list leave no parameter behind.
        products->searchUserProducts ({}, allVisibilities(), {}, 1024, 512u, captures(), createdAt(), false, true);
        settle();
        // Without a limit or an order, with a name and tags (the empty one dropped, tags last).
        products->searchUserProducts ("Crunch & Co", allVisibilities(), { "warm", "", "tight" }, 0, std::nullopt, captures(),
                                      SortType (SortType::Builder()), true, true);
        settle();
        // Six answers add just two entries. 401 reaches the unauthorized callback and 500 the
        // error callback, while 404, 400, 409 and 412 reach none of the three callbacks set here.
        // Settling inside the loop ends each request before the server's answer changes.
        for (const int status : { 404, 400, 409, 412, 401, 500 })
        {
            server.answerAll (Answer::of (status));
            products->searchUserProducts ({}, allVisibilities(), {}, 0, 512u, captures(), createdAt(), false, true);
            settle();
        }
        EXPECT_EQ (calls, juce::StringArray ({ "searchSuccess:velmo_capture", "searchSuccess:velmo_capture",
                                               "searchUnauthorized:velmo_capture", "searchError:velmo_capture" }));

        const auto sent = server.requests();
        // Stops the test before sent[0] and sent[1] are read if fewer than two requests arrived.
        // The two successful searches come first; the requests of the loop follow them.
        ASSERT_GE (sent.size(), 2u);
        // Each visibility is a parameter of its own, not a joined list, and the parameters are
        // compared in their exact order.
        EXPECT_EQ (sent[0].target, "/api/v1/user/products?visibility=public&visibility=shared&visibility=private&offset=1024&limit=512"
                                   "&type=velmo_capture&sort_by=created_at&include_dependencies=false");
        EXPECT_EQ (sent[0].headers["authorization"], "Bearer token-1");
        // The space turns into %20 and the "&" into %26, so the name stays one value. An offset of
        // 0 is still sent, whereas a missing limit and an undefined order drop their parameters
        // altogether.
        EXPECT_EQ (sent[1].target, "/api/v1/user/products?name=Crunch%20%26%20Co&visibility=public&visibility=shared&visibility=private"
                                   "&offset=0&type=velmo_capture&include_dependencies=true&tag=warm&tag=tight");

        // The count on the calling thread has answered before it returns.
        calls.clear();
        server.answerAll (Answer::of (200, R"({"total":17})"));
        int counted = 0;
        // Writes to a local by reference, which works because the call below finishes within this
        // scope. Parsing inside the callback also runs parseProductCount on a real answer.
        products->onGetUserProductCountSuccess = [&] (const juce::var& json, const ProductType& type)
        {
            counted = Products::parseProductCount (json);
            calls.add ("count:" + type.toString());
        };
        products->getUserProductCount (ProductType::Builder (false).addCapture().addPreset(), false);
        EXPECT_EQ (counted, 17);
        EXPECT_EQ (calls, juce::StringArray ("count:preset&velmo_capture"));
        // In the query the two types are separate parameters; the joined form
        // "preset&velmo_capture" appears only in the recorded text above.
        EXPECT_EQ (server.requests().back().target, "/api/v1/user/products/count?type=preset&type=velmo_capture");

        server.answerAll (Answer::of (500));
        products->onGetUserProductCountFailure = recordTyped ("countFailure");
        products->getUserProductCount (captures(), false);
        // The entry of the successful count is still in the list, so only the newest one is looked
        // at.
        EXPECT_EQ (calls.strings.getLast(), "countFailure:velmo_capture");

        server.answerAll (Answer::of (200, R"({"existing":[{"cloud_id":"c-1"}]})"));
        juce::var existing;
        // Replaces the local with the parsed answer. As with the count, the result is checked
        // straight after the call, without settle().
        products->onProductExistsSuccess = [&] (const juce::var& json) { existing = json; };
        products->productExists ("abc");
        EXPECT_EQ (server.requests().back().target, "/api/v1/products/exists?hash=abc");
        EXPECT_EQ (existing["existing"][0]["cloud_id"].toString(), "c-1");

        // A capture key is escaped for the query: it cannot add a parameter or change the path.
        products->productExists ("key/with space&hash=x?#");
        EXPECT_EQ (server.requests().back().target, "/api/v1/products/exists?hash=key%2Fwith%20space%26hash%3Dx%3F%23");
    }

    // Pins -1 as the result for an answer that holds no usable count, which keeps it apart from a
    // real count of 0.
    TEST (ProductCount, OnlyAWholeTotalCounts)
    {
        // Only an object with a whole number under "total" counts. Nothing is converted or
        // rounded: the text "17" and the number 2.5 both give -1, as do null, a bare array, a bare
        // string and an object with another member.
        const std::pair<const char*, int> cases[] = { { R"({"total":17})", 17 }, { R"({"count":3})", -1 }, { "[17]", -1 }, { R"("17")", -1 },
                                                      { R"({"total":"17"})", -1 }, { R"({"total":2.5})", -1 }, { R"({"total":0})", 0 },
                                                      { R"({"total":null})", -1 } };
        for (const auto& [text, expected] : cases)
            EXPECT_EQ (Products::parseProductCount (juce::JSON::parse (juce::String (text))), expected) << text;
    }

    // Builds two documents, one without bytes and one with four, then uploads the first and looks
    // at the multipart body.
    TEST_F (CloudProducts, TheImpulseResponseDocumentIsUploadedAsOneJsonPart)
    {
        const juce::TemporaryFile empty (".wav");
        ASSERT_TRUE (empty.getFile().replaceWithData ("", 0));
        // The claims hold "-" and "_" in base64url: {"sub":"ü?>~"} gives "eyJzdWIiOiLDvD8-fiJ9".
        const juce::String token = "eyJhbGciOiJIUzI1NiJ9.eyJzdWIiOiLDvD8-fiJ9.c2ln";
        // The object is reference counted and the var takes a share in it. The raw pointer
        // therefore stays usable for as long as the holder lives, and the same holder is later
        // handed to uploadProduct().
        auto* document = new juce::DynamicObject();
        const juce::var holder (document);
        Products::buildImpulseResponseDocument (*document, empty.getFile(), "Room A", "pentar", "1.2.3", "ana", token);

        EXPECT_EQ (document->getProperty ("payload").toString(), "");
        // A payload without bytes still gets a hash: this is the SHA-256 of empty input.
        EXPECT_EQ (document->getProperty ("payload_hash").toString(), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
        // The name is the given text plus the file's extension, so "Room A" and a .wav file give
        // "Room A.wav".
        EXPECT_EQ (document->getProperty ("name").toString(), "Room A.wav");
        EXPECT_EQ (document->getProperty ("type").toString(), "impulse_response");
        // The author id comes from the "sub" claim in the token's middle section. It has to be
        // read as UTF-8, as "ü" is the two bytes c3 bc.
        EXPECT_EQ (document->getProperty ("author_id").toString(), juce::String (juce::CharPointer_UTF8 ("\xc3\xbc?>~")));
        EXPECT_EQ (juce::JSON::toString (document->getProperty ("compatibility"), true), R"(["pentar", "native"])");
        EXPECT_EQ (document->getProperty ("created"), document->getProperty ("updated"));
        // regex_match has to cover the whole text, so a fraction of a second or an offset in place
        // of the final "Z" would fail.
        EXPECT_TRUE (std::regex_match (document->getProperty ("created").toString().toStdString(),
                                       std::regex (R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ)")));
        // A DynamicObject keeps its properties in the order in which they were first set.
        // Comparing the whole list thus catches a missing or additional property as well as a
        // changed order.
        const juce::StringArray order { "payload", "id", "name", "type", "author_username", "payload_hash", "description", "creator",
                                        "creator_version", "compatibility", "author_id", "tags", "created", "updated" };
        juce::StringArray names;
        for (const auto& property : document->getProperties())
            names.add (property.name.toString());
        EXPECT_EQ (names, order);

        // A file's bytes, a token without claims and one without ".": no author, fresh ids.
        const juce::TemporaryFile audio (".wav");
        ASSERT_TRUE (audio.getFile().replaceWithText ("RIFF"));
        auto* second = new juce::DynamicObject();
        const juce::var secondHolder (second);
        Products::buildImpulseResponseDocument (*second, audio.getFile(), "B", "pentar", "1", "ana", "no-dots");
        // Four bytes in base64: the first three give "UklG", and the last one gives two characters
        // filled up with "==".
        EXPECT_EQ (second->getProperty ("payload").toString(), "UklGRg==");
        EXPECT_EQ (second->getProperty ("author_id").toString(), "");
        // The id is made anew for each document and is not derived from the user or the name, so
        // two documents do not collide.
        EXPECT_NE (second->getProperty ("id"), document->getProperty ("id"));

        auto products = make<Products>();
        products->onUploadProductSuccess = [this] { calls.add ("uploaded"); };
        products->uploadProduct (holder);
        settle();
        EXPECT_EQ (calls, juce::StringArray ("uploaded"));
        const auto sent = server.requests().back();
        EXPECT_EQ (sent.method, "POST");
        EXPECT_EQ (sent.target, "/api/v1/user/products");
        const auto body = sent.bodyText();
        // The part carries a .zip file name although its content is the JSON document; the
        // Content-Type checked next is what tells its kind.
        EXPECT_TRUE (body.contains (R"(name="productFile"; filename="file.zip")")) << body;
        EXPECT_TRUE (body.contains ("Content-Type: application/json")) << body;
        EXPECT_TRUE (body.contains (R"("name": "Room A.wav")")) << body;
    }

    // Takes the capture service through job calls, which carry the token, and through transfers to
    // addresses that the caller passes in. Each call settles before the next, which makes the
    // order of `calls` predictable.
    TEST_F (CloudProducts, CaptureJobsUploadsAndDownloads)
    {
        environment->getCredentials().setTokenData ("token-1", "refresh-2", 60);
        auto capture = make<Capture>();
        capture->onGetCaptureJobDetailsSuccess = [this] (const juce::var& json) { calls.add ("details:" + json["status"].toString()); };
        capture->onStopCaptureJobFailure = record ("stopFailure");
        // Tells a void value from a parsed one, since the upload is answered below with a text
        // that is not JSON and must still count as a success.
        capture->onStartCaptureCalibrationSuccess = [this] (const juce::var& json) { calls.add (json.isVoid() ? "calibrated" : "json?"); };
        capture->onStartCaptureTrainingFailure = record ("trainingFailure");
        capture->onGetCaptureInputFileSuccess = record ("inputSuccess");
        capture->onGetCaptureInputFileFailure = record ("inputFailure");

        server.answerAll (Answer::of (200, R"({"status":"running"})"));
        // The id holds a slash and a question mark to show that it stays one path segment: "a/b?c"
        // becomes a%2Fb%3Fc and cannot open a query.
        capture->getCaptureJobDetails ("a/b?c");
        settle();
        // The body is a JSON list with one error object, which is expected later as a single entry
        // in responses[0].errors.
        server.answerAll (Answer::of (500, R"([{"code":1000,"message":"no"}])"));
        capture->stopCaptureJob ("a/b?c");
        settle();
        auto sent = server.requests();
        ASSERT_EQ (sent.size(), 2u);
        EXPECT_EQ (sent[0].method, "GET");
        EXPECT_EQ (sent[0].target, "/capture/v1/jobs/a%2Fb%3Fc");
        EXPECT_EQ (sent[0].headers["authorization"], "Bearer token-1");
        EXPECT_EQ (sent[1].method, "POST");
        EXPECT_EQ (sent[1].target, "/capture/v1/jobs/a%2Fb%3Fc/stop");
        EXPECT_TRUE (sent[1].body.isEmpty());

        server.answerAll (Answer::of (204, "not json", "text/plain"));
        juce::StringPairArray fields;
        fields.set ("key", "uploads/x");
        fields.set ("x-amz-meta-name", "Crunch");
        const juce::MemoryBlock audio ("RIFFWAVE", 8);
        capture->startCaptureCalibration (server.baseUrl() + "/upload", audio, fields);
        settle();
        sent = server.requests();
        const auto upload = sent.back();
        EXPECT_EQ (upload.method, "POST");
        // The token is set in this test, yet it does not go along with the upload: the form's own
        // fields are all that accompanies the file.
        EXPECT_FALSE (upload.hasHeader ("authorization"));
        const auto body = upload.bodyText();
        // indexOf gives -1 for a missing text. Checking the field against 0 and the file against
        // the field thus shows that both are there and that the field stands before the file.
        const auto fieldAt = body.indexOf (R"(name="x-amz-meta-name")");
        const auto fileAt = body.indexOf (R"(name="file"; filename="calibration.wav")");
        EXPECT_GE (fieldAt, 0) << body;
        EXPECT_GT (fileAt, fieldAt) << body;
        EXPECT_TRUE (body.contains ("Content-Type: audio/wav")) << body;

        // A plain text body on a failure is kept as the response's data and yields no error
        // entries.
        server.answerAll (Answer::of (403, "denied-bytes", "text/plain"));
        capture->getCaptureInputFile (server.baseUrl() + "/input.wav");
        settle();
        // An address of no cloud or storage host is refused unsent.
        capture->startCaptureTraining ("https://elsewhere.example.test/upload", audio, fields);
        settle();
        // `sent` was last copied after the calibration upload and holds three requests. The input
        // file makes four, and the training upload adds none.
        EXPECT_EQ (server.requests().size(), sent.size() + 1);

        EXPECT_EQ (calls, juce::StringArray ({ "details:running", "stopFailure", "calibrated", "inputFailure", "trainingFailure" }));
        // Only callbacks made by record() store a response, so the three entries are the stopped
        // job, the input file and the refused training upload, in that order.
        ASSERT_EQ (responses.size(), 3u);
        EXPECT_EQ (responses[0].errors.size(), 1u);
        EXPECT_EQ (responses[1].statusCode, 403);
        EXPECT_EQ (responses[1].data.toString(), "denied-bytes");
        EXPECT_TRUE (responses[1].errors.empty());
        // Status 0 stands for a request that got no HTTP answer, here because it was refused
        // before it was sent.
        EXPECT_EQ (responses[2].statusCode, 0);
    }

    // The form fields of a job answer later become headers and parts of a multipart body, where a
    // line break or a quote could end a part early. The test checks this at two points: when the
    // job answer arrives, and again when fields are handed to the upload.
    TEST_F (CloudProducts, AJobAnswerWhoseUploadFormCouldBreakTheUploadsPartsIsMalformed)
    {
        auto capture = make<Capture>();
        capture->onStartCaptureJobSuccess = [this] (const juce::var& json) { calls.add ("started:" + json["jobId"].toString()); };
        capture->onStartCaptureJobFailure = record ("startFailure");
        capture->onGetCaptureJobDetailsSuccess = [this] (const juce::var& json) { calls.add ("details:" + json["jobId"].toString()); };
        capture->onGetCaptureJobDetailsFailure = record ("detailsFailure");
        struct Case
        {
            const char* what;
            const char* form; // the "audioUploadMeta" member; nullptr: none
            bool wellFormed;
        };
        // Numbers and booleans pass as field values just like texts, whereas an object or an array
        // is refused. A missing form and a form without fields are both well formed.
        const Case cases[] = {
            { "plain fields", R"({"url":"https://s.test/up","fields":{"key":"uploads/x","x-amz-meta-size":12,"policy":"eyJ=","flag":true}})", true },
            { "no form", nullptr, true },
            { "a form without fields", R"({"url":"https://s.test/up"})", true },
            { "CR and LF in a name", R"({"fields":{"key\r\nX-Injected: 1":"v"}})", false },
            { "LF in a value", R"({"fields":{"key":"a\nb"}})", false },
            { "CR in a value", R"({"fields":{"key":"a\rb"}})", false },
            { "a quote in a name", R"({"fields":{"na\"me":"v"}})", false },
            { "a quote in a value", R"({"fields":{"key":"a\"b"}})", false },
            { "an object as a value", R"({"fields":{"key":{"a":1}}})", false },
            { "an array as a value", R"({"fields":{"key":["a"]}})", false },
            { "fields that are no object", R"({"fields":"key=v"})", false },
        };
        for (const auto& c : cases)
        {
            SCOPED_TRACE (c.what);
            // Without a form the answer is {"jobId":"j7"}; with one, the member is placed before
            // the closing brace as ,"audioUploadMeta":{...}.
            const auto answer = juce::String (R"({"jobId":"j7")") + (c.form != nullptr ? juce::String (R"(,"audioUploadMeta":)") + c.form : juce::String()) + "}";
            server.answerAll (Answer::of (200, answer.toStdString()));
            calls.clear();
            responses.clear();
            // Opened anew for each case, so the two lines expected below belong to this case
            // alone.
            LogCapture log;
            // The same answer goes through both calls, because starting a job and asking for its
            // details can each deliver an upload form.
            capture->startCaptureJob();
            settle();
            capture->getCaptureJobDetails ("j7");
            settle();
            if (c.wellFormed)
            {
                EXPECT_EQ (calls, juce::StringArray ({ "started:j7", "details:j7" }));
            }
            else
            {
                EXPECT_EQ (calls, juce::StringArray ({ "startFailure", "detailsFailure" }));
                ASSERT_EQ (responses.size(), 2u);
                for (const auto& response : responses)
                {
                    EXPECT_EQ (response.message, Capture::malformedJobAnswer);
                    // The request itself succeeded, so the status stays 200; only the message says
                    // that the answer was refused. A caller cannot recognise this failure by its
                    // status.
                    EXPECT_EQ (response.statusCode, 200);
                }
                EXPECT_EQ (log.linesWith ("Capture job answer refused").size(), 2);
            }
        }

        // The upload itself sends no field that would end its part: a name with CR, LF or a
        // quote, a value with CR or LF. A quote in a value (a capture's name) is sent.
        capture->onStartCaptureCalibrationSuccess = [this] (const juce::var&) { calls.add ("uploaded"); };
        capture->onStartCaptureCalibrationFailure = record ("uploadFailure");
        server.answerAll (Answer::of (204, "", {}));
        const juce::MemoryBlock audio ("RIFFWAVE", 8);
        struct Field
        {
            const char* name;
            const char* value;
            bool sent;
        };
        // The quote is the point where the two checks differ: in a value it makes a job answer
        // malformed, but the upload sends it. In a name both refuse it.
        for (const auto& f : { Field { "key\r\nX-Injected", "v", false }, Field { "na\"me", "v", false }, Field { "key", "line\nbreak", false },
                               Field { "key", "cr\r", false }, Field { "x-amz-meta-name", "The \"Plexi\"", true } })
        {
            SCOPED_TRACE (f.name);
            calls.clear();
            responses.clear();
            const auto before = server.requests().size();
            juce::StringPairArray fields;
            fields.set ("key", "uploads/x");
            // Three cases use a new name and add a second field. The two named "key" replace the
            // "uploads/x" set just before, as the array holds one value per key.
            fields.set (f.name, f.value);
            capture->startCaptureCalibration (server.baseUrl() + "/upload", audio, fields);
            settle();
            EXPECT_EQ (calls, juce::StringArray (f.sent ? "uploaded" : "uploadFailure"));
            // Compared with the count taken before the call: a refused field must stop the whole
            // upload, not merely be left out of it.
            EXPECT_EQ (server.requests().size(), before + (f.sent ? 1u : 0u));
            if (f.sent)
                EXPECT_TRUE (server.requests().back().bodyText().contains ("The \"Plexi\"")) << server.requests().back().bodyText();
            else
                EXPECT_EQ (responses.at (0).message, Capture::malformedJobAnswer);
        }
    }
} // namespace
} // namespace malvor::test
