#pragma once

#include <pugixml.hpp>
#include <zip.h>

#include <string>

// One part of a .docx, or empty when the archive lacks it.
inline std::string ReadPart(const std::string& AFilename, const std::string& APart)
{
    int Error = 0;
    zip_t* Zip = zip_open(AFilename.c_str(), ZIP_RDONLY, &Error);
    if (!Zip)
        return {};
    std::string Text;
    zip_stat_t Stat;
    if (zip_stat(Zip, APart.c_str(), 0, &Stat) == 0) {
        if (zip_file_t* File = zip_fopen(Zip, APart.c_str(), 0)) {
            Text.resize(Stat.size);
            if (zip_fread(File, Text.data(), Stat.size) != zip_int64_t(Stat.size))
                Text.clear();
            zip_fclose(File);
        }
    }
    zip_close(Zip);
    return Text;
}

// The text of a paragraph or run node: w:t texts, with "\t" for w:tab and "\n" for w:br.
inline std::string NodeText(const pugi::xml_node& ANode)
{
    std::string Text;
    pugi::xpath_node_set Nodes = ANode.select_nodes(".//w:t | .//w:tab[not(parent::w:tabs)] | .//w:br");
    Nodes.sort();
    for (const pugi::xpath_node& N : Nodes) {
        const std::string Name = N.node().name();
        Text += Name == "w:t" ? std::string(N.node().text().get()) : Name == "w:tab" ? "\t" : "\n";
    }
    return Text;
}
