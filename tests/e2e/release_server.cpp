// The release service of the end-to-end update run, on 127.0.0.1:
//   release_server serve FOLDER PORT_FILE   serves FOLDER's files until killed,
//                                           having written its port to PORT_FILE
//                                           (a file NAME.cut beside a file, holding a
//                                           number N: its answer states the whole length
//                                           and breaks off after N bytes; a file
//                                           NAME.crawl: it goes out 16 bytes a second)
//   release_server pack ZIP ENTRY FILE      writes a zip holding FILE as ENTRY
#include "rigs/LoopbackHttpServer.h"

#include <csignal>
#include <iostream>

namespace
{
    volatile std::sig_atomic_t stopRequested = 0;
    void requestStop (int) { stopRequested = 1; }
}

int main (int argc, char** argv)
{
    const juce::String mode = argc > 1 ? argv[1] : "";

    if (mode == "pack" && argc == 5)
    {
        juce::ZipFile::Builder builder;
        builder.addFile (juce::File (argv[4]), 6, argv[3]);
        const juce::File zip (argv[2]);
        zip.deleteFile();
        juce::FileOutputStream out (zip);
        return out.openedOk() && builder.writeToStream (out, nullptr) ? 0 : 1;
    }

    if (mode == "serve" && argc == 4)
    {
        std::signal (SIGTERM, requestStop);
        std::signal (SIGINT, requestStop);

        // Each path is a file of the folder, read at each request.
        const juce::File folder (argv[2]);
        LoopbackHttpServer server ([folder] (const LoopbackHttpServer::Request& request)
        {
            const auto file = folder.getChildFile (request.path.trimCharactersAtStart ("/"));
            juce::MemoryBlock bytes;
            if (file.isAChildOf (folder) && file.existsAsFile() && file.loadFileAsData (bytes))
            {
                auto answer = LoopbackHttpServer::Response::data (bytes);
                const auto cut = file.getSiblingFile (file.getFileName() + ".cut");
                if (cut.existsAsFile())
                    answer.cutAfterBytes = (size_t) juce::jmax (1, cut.loadFileAsString().getIntValue());
                if (file.getSiblingFile (file.getFileName() + ".crawl").existsAsFile())
                {
                    answer.trickleBytes = 16;
                    answer.trickleIntervalMs = 1000;
                }
                return answer;
            }
            return LoopbackHttpServer::Response::text (404, "Not Found");
        });
        if (! juce::File (argv[3]).replaceWithText (juce::String (server.port())))
            return 1;

        while (stopRequested == 0)
            juce::Thread::sleep (100);
        return 0;
    }

    std::cerr << "usage: release_server serve FOLDER PORT_FILE | pack ZIP ENTRY FILE\n";
    return 2;
}
