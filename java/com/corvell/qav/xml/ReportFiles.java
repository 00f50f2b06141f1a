package com.corvell.qav.xml;

import com.corvell.qav.report.ReportNode;
import java.io.BufferedWriter;
import java.io.IOException;
import java.io.OutputStreamWriter;
import java.io.Writer;
import java.nio.charset.Charset;
import java.nio.charset.CodingErrorAction;
import java.nio.charset.StandardCharsets;
import java.nio.file.AtomicMoveNotSupportedException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.nio.file.StandardCopyOption;

/**
 * Writes one report file as XML (UTF-8) or CSV (the single-byte code page)
 * into a temporary file beside it and renames that over the file, so a
 * failed report never leaves a partial file that looks like a report.
 */
final class ReportFiles {
    private static final Charset SINGLE_BYTE = Charset.forName("windows-1252");

    private ReportFiles() {
    }

    /** Writes `<folder><fileName>.xml` or `.csv`; a null delimiter takes the root's. */
    static void write(ReportNode root, String folder, String fileName, boolean csv, String delimiter)
            throws IOException {
        Path target = Paths.get(folder + fileName + (csv ? ".csv" : ".xml"));
        Path directory = target.toAbsolutePath().getParent();
        Path temporary = Files.createTempFile(directory, ".report-", ".tmp");
        try {
            try (Writer out = new BufferedWriter(new OutputStreamWriter(Files.newOutputStream(temporary),
                    (csv ? SINGLE_BYTE : StandardCharsets.UTF_8).newEncoder()
                            .onUnmappableCharacter(CodingErrorAction.REPLACE)
                            .onMalformedInput(CodingErrorAction.REPLACE)))) {
                if (csv)
                    new CsvReportWriter(out, delimiter, null).writeDocument(root);
                else
                    new XmlReportWriter(out).writeDocument(root);
            }
            try {
                Files.move(temporary, target, StandardCopyOption.REPLACE_EXISTING, StandardCopyOption.ATOMIC_MOVE);
            } catch (AtomicMoveNotSupportedException e) {
                Files.move(temporary, target, StandardCopyOption.REPLACE_EXISTING);
            }
        } catch (IOException | RuntimeException e) {
            Files.deleteIfExists(temporary);
            throw e;
        }
    }
}
